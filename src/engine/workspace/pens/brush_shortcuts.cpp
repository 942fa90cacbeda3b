/*
 * Converts the shortcuts between their text in the profile, the indices that a set carries and the
 * array in memory. Reading and writing the profile keep both file and index, while a set takes and
 * gives indices only.
 */
#include "engine/workspace/pens/brush_shortcuts.h"

#include "engine/io/files.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/workspace/settings/app_profile.h"

#include <charconv>

namespace pictarelle {

SBrushShortcut parseBrushShortcut(std::string_view text, int otherwise) {
    SBrushShortcut shortcut{.index = otherwise};
    // The last comma, since a path may hold others.
    if (const size_t comma = text.rfind(','); comma != std::string_view::npos) {
        // For "a,b.set,3" the file is "a,b.set" and the rest is "3". A file that does not exist
        // leaves the name empty, but the index still counts.
        if (std::string file(text.substr(0, comma)); fileExists(file)) shortcut.file = std::move(file);
        text.remove_prefix(comma + 1);
    }
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole rest must be a number of 0 or more: "3x" stops before the end and "-1" is
    // negative, so both leave the given index.
    if (error == std::errc() && end == text.data() + text.size() && index >= 0) shortcut.index = index;
    return shortcut;
}

void CBrushShortcuts::readShortcuts(const CAppProfile& profile) {
    for (int slot = 0; slot < kCount; ++slot) m_shortcuts[slot] = parseBrushShortcut(profile.shortCut[slot], slot);
}

void CBrushShortcuts::writeShortcuts(CAppProfile& profile) const {
    for (int slot = 0; slot < kCount; ++slot) {
        const auto& [file, index] = m_shortcuts[slot];
        // An empty file is written without a comma, as "3", which parseBrushShortcut reads back as
        // an index alone.
        profile.shortCut[slot] = (file.empty() ? file : file + ',') + std::to_string(index);
    }
}

void CBrushShortcuts::loadBrushShortcuts(const CPenMethodMngr& list, const std::string& file) {
    if (!list.getShortcuts()) return;
    for (int slot = 0; slot < kCount; ++slot) m_shortcuts[slot] = {file, (*list.getShortcuts())[slot]};
}

void CBrushShortcuts::storeShortcutsInSet(CPenMethodMngr& list) const {
    CPenMethodMngr::Shortcuts indices{};
    std::ranges::transform(m_shortcuts, indices.begin(), &SBrushShortcut::index);
    list.setShortcuts(indices);
}

} // namespace pictarelle
