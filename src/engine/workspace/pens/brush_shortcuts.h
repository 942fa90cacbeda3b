// The five pen methods that have a key of their own. They are kept in the settings, and in a set's file.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pictarelle {

class CAppProfile;
class CPenMethodMngr;

struct SBrushShortcut {
    // The set that was in use when the shortcut was made. The key goes by the index alone, whatever the set.
    std::string file = {};
    int index = 0;

    bool operator==(const SBrushShortcut&) const = default;
};

// From "file,index" or "index". A file that is gone is dropped, and without a number the index is the given one.
SBrushShortcut parseBrushShortcut(std::string_view text, int otherwise);

class CBrushShortcuts {
public:
    static constexpr int kCount = 5;

    SBrushShortcut& operator[](int slot) { return m_shortcuts[slot]; }

    void readShortcuts(const CAppProfile& profile);
    void writeShortcuts(CAppProfile& profile) const;

    // Nothing changes unless the list carries shortcuts.
    void loadBrushShortcuts(const CPenMethodMngr& list, const std::string& file);
    void storeShortcutsInSet(CPenMethodMngr& list) const;

private:
    std::array<SBrushShortcut, kCount> m_shortcuts;
};

} // namespace pictarelle
