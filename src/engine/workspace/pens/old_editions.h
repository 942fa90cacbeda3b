// The settings that earlier editions of the program and of its sibling have left behind, and making a set of pen
// methods from the pens among them. They are only ever read.
#pragma once

#include <optional>
#include <string>

namespace pictarelle {

class CWorkspace;
class ISettingsStore;

// Each gives nothing for a number that names no edition.
std::optional<std::string> oldEditionName(int edition);
std::optional<std::string> oldEditionKey(int edition);
std::optional<std::string> oldEditionPenKey(int edition);
// How many pens the edition has stored; nothing also when it has no key for them.
std::optional<int> oldEditionKeyCount(const ISettingsStore& store, int edition);

// Asks for a set file, and writes into it a method for every pen that is stored whole. The set in use is not touched.
void convertOldPenSettings(CWorkspace& workspace, int edition);

} // namespace pictarelle
