/*
 * Opens a private xcb connection for each call and closes it on return, so the two public
 * functions share no state and need no running Qt application. One only tests whether the
 * connection succeeds; the other resolves the message type, sends a single event and waits for the
 * outcome before the connection closes.
 */
#include "ui/platform/x_display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace pictarelle {
namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

TConnection connectToDisplay() {
    TConnection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // xcb_connect() returns an object even on failure, so its error state must be asked; callers
    // get an empty pointer instead.
    if (xcb_connection_has_error(connection.get())) connection.reset();
    return connection;
}

} // namespace

bool hasXDisplay() {
    return connectToDisplay() != nullptr;
}

void postResultCode(uint32_t window, int code) {
    constexpr std::string_view kQueryMessage = "pT2 query";
    const TConnection display = connectToDisplay();
    if (!display) return;
    const auto request = xcb_intern_atom(display.get(), false, kQueryMessage.size(), kQueryMessage.data());
    const TReply<xcb_intern_atom_reply_t> type(xcb_intern_atom_reply(display.get(), request, nullptr), &std::free);
    if (!type) return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // With format 32 the data are 32-bit words, so a code of -1 travels as 0xFFFFFFFF.
    message.format = 32;
    message.window = window;
    message.type = type->atom;
    message.data.data32[0] = static_cast<uint32_t>(code);
    const auto sent = xcb_send_event_checked(display.get(), false, window, XCB_EVENT_MASK_NO_EVENT,
                                             reinterpret_cast<const char*>(&message));
    // Asking for the outcome waits until the display has the message.
    const TReply<xcb_generic_error_t> error(xcb_request_check(display.get(), sent), &std::free);
}

} // namespace pictarelle
