// The playback of an event file in one of the packet formats.
#pragma once

#include <string>

namespace pictarelle {

class CDocument;

// Into a document without layers, which then has its canvas and its playback. False after the user has been told why
// not.
bool playEventFile(CDocument& document, const std::string& path);

} // namespace pictarelle
