#include "ui/platform/x_keyboard.h"

#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

namespace pictarelle {
namespace {

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The symbols by which X names the keys that Qt calls one key.
std::vector<uint32_t> symbolsOf(Qt::Key key) {
    switch (key) {
    case Qt::Key_Shift: return {XK_Shift_L, XK_Shift_R};
    case Qt::Key_Control: return {XK_Control_L, XK_Control_R};
    case Qt::Key_Alt: return {XK_Alt_L, XK_Alt_R};
    case Qt::Key_Insert: return {XK_Insert, XK_KP_Insert};
    default: break;
    }
    // A Latin-1 key has the symbol of its small letter.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) return {QChar::toLower(static_cast<char32_t>(key))};
    return {};
}

xcb_connection_t* connectionOfWindows() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::optional<CXKeyboard> CXKeyboard::look() {
    xcb_connection_t* connection = connectionOfWindows();
    if (!connection) return std::nullopt;
    // Both requests go out before either answer is awaited, so a look costs one trip to the display. The mapping is
    // asked each time, as the user may change it at any time.
    const xcb_setup_t& setup = *xcb_get_setup(connection);
    const auto codeCount = static_cast<uint8_t>(setup.max_keycode - setup.min_keycode + 1);
    const auto keysRequest = xcb_query_keymap(connection);
    const auto mappingRequest = xcb_get_keyboard_mapping(connection, setup.min_keycode, codeCount);
    const TReply<xcb_query_keymap_reply_t> keys(xcb_query_keymap_reply(connection, keysRequest, nullptr), &std::free);
    const TReply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, mappingRequest, nullptr), &std::free);
    if (!keys || !mapping) return std::nullopt;

    CXKeyboard keyboard;
    std::ranges::copy(keys->keys, keyboard.m_downCodes.begin());
    keyboard.m_firstCode = setup.min_keycode;
    keyboard.m_symbolsPerCode = mapping->keysyms_per_keycode;
    const std::span symbols(xcb_get_keyboard_mapping_keysyms(mapping.get()),
                            static_cast<size_t>(xcb_get_keyboard_mapping_keysyms_length(mapping.get())));
    keyboard.m_symbols.assign(symbols.begin(), symbols.end());
    return keyboard;
}

std::optional<bool> CXKeyboard::isKeyDown(Qt::Key key) const {
    const std::vector<uint32_t> symbols = symbolsOf(key);
    if (symbols.empty()) return std::nullopt;
    return std::ranges::any_of(symbols, [this](uint32_t symbol) { return isSymbolDown(symbol); });
}

bool CXKeyboard::isSymbolDown(uint32_t symbol) const {
    if (m_symbolsPerCode == 0) return false;
    for (size_t at = 0; at < m_symbols.size(); ++at) {
        const auto code = static_cast<size_t>(m_firstCode) + at / static_cast<size_t>(m_symbolsPerCode);
        if (m_symbols[at] == symbol && (m_downCodes[code / 8] >> (code % 8) & 1) != 0) return true;
    }
    return false;
}

} // namespace pictarelle
