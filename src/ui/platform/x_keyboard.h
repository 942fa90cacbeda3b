// Which keys are down now, asked of the keyboard of the X display that the program's windows are on. Key events can
// be lost on the way (Qt drops those that come to a window that a modal one blocks); the keyboard cannot be wrong.
#pragma once

#include <QtCore/qnamespace.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pictarelle {

class CXKeyboard {
public:
    // Nothing when the windows are not on an X display (offscreen, Wayland), or when it does not answer.
    static std::optional<CXKeyboard> look();

    // Nothing for a key that has no symbol here. Alt stands for either Alt key, and so on.
    std::optional<bool> isKeyDown(Qt::Key key) const;

private:
    CXKeyboard() = default;

    bool isSymbolDown(uint32_t symbol) const;

    std::array<uint8_t, 32> m_downCodes{}; // One bit for each key code.
    int m_firstCode = 0, m_symbolsPerCode = 0;
    std::vector<uint32_t> m_symbols; // Those of each key code in turn, from the first.
};

} // namespace pictarelle
