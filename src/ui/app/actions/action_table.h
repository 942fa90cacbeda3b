// The caption, hint and key of every action of the main window. Those of the filters come from their catalogue.
#pragma once

#include <span>
#include <string_view>

namespace pictarelle {

struct SActionInfo {
    std::string_view name;
    // After a tab comes a key that is only shown: the drawing window takes it.
    std::string_view caption;
    std::string_view hint;
    std::string_view shortcut = {};
};

std::span<const SActionInfo> actionTable();

} // namespace pictarelle
