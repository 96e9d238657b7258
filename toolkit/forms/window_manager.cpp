#include "toolkit/forms/window_manager_p.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace window_manager {
namespace {

// How long a window manager may take to answer a frame request. They answer
// within a millisecond or so when idle; one that is busy starting up may
// take longer, and past this the window is sized with the frame guessed.
constexpr std::chrono::milliseconds AnswerWait{250};

// A window manager that let a request go unanswered is not asked again.
bool Unanswered = false;

// Qt's connection to the X server; null on other platforms or once it broke.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

struct Atoms {
    xcb_atom_t Supported = XCB_ATOM_NONE, FrameExtents = XCB_ATOM_NONE, RequestFrameExtents = XCB_ATOM_NONE;
};

// Interned once; an X server keeps an atom's number for as long as it runs.
const Atoms& AtomsOf(xcb_connection_t* c) {
    static const Atoms atoms = [c] {
        const char* names[] = {"_NET_SUPPORTED", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i) cookies[i] = xcb_intern_atom(c, 0, std::uint16_t(strlen(names[i])), names[i]);
        xcb_atom_t found[3] = {};
        for (int i = 0; i < 3; ++i)
            if (auto reply = Owned(xcb_intern_atom_reply(c, cookies[i], nullptr))) found[i] = reply->atom;
        return Atoms{found[0], found[1], found[2]};
    }();
    return atoms;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    auto reply = Owned(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    auto side = [](std::uint32_t x) { return int(std::min<std::uint32_t>(x, 4096)); };
    return QMargins(side(v[0]), side(v[2]), side(v[1]), side(v[3]));
}

// Anyone redirecting the root window's structure requests is a window
// manager, whether it speaks EWMH or not.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
    auto attributes = Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr));
    return !attributes || (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

bool Supports(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms, xcb_atom_t wanted) {
    auto reply = Owned(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atoms.Supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* list = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(list, list + count, wanted) != list + count;
}

}  // namespace

TFrameSource FrameSource() {
    xcb_connection_t* c = Connection();
    if (!c || Unanswered || AtomsOf(c).FrameExtents == XCB_ATOM_NONE) return TFrameSource::None;
    const xcb_window_t root = RootOf(c);
    if (!WindowManagerRuns(c, root)) return TFrameSource::NoWindowManager;
    // KWin, for one, neither lists the request nor answers it.
    const Atoms& atoms = AtomsOf(c);
    return Supports(c, root, atoms, atoms.RequestFrameExtents) ? TFrameSource::Request : TFrameSource::None;
}

std::optional<QMargins> FrameOf(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || Unanswered) return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const Atoms& atoms = AtomsOf(c);
    if (auto known = ReadExtents(c, id, atoms.FrameExtents)) return known;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms.RequestFrameExtents;
    xcb_send_event(c, 0, RootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    // The answer is a property the window manager sets on the window; its
    // notice goes to Qt's event reader, so the property itself is read until
    // it is there.
    const auto deadline = std::chrono::steady_clock::now() + AnswerWait;
    std::chrono::microseconds pause{50};
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto answer = ReadExtents(c, id, atoms.FrameExtents)) return answer;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds{2000});
    }
    Unanswered = true;
    return std::nullopt;
}

std::optional<QMargins> DrawnFrame(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.handle()) return std::nullopt;
    const Atoms& atoms = AtomsOf(c);
    if (atoms.FrameExtents == XCB_ATOM_NONE) return std::nullopt;
    return ReadExtents(c, xcb_window_t(window.winId()), atoms.FrameExtents);
}

std::optional<QPoint> ClientOrigin(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.handle()) return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    auto origin = Owned(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, RootOf(c), 0, 0), nullptr));
    if (!origin || !origin->same_screen) return std::nullopt;
    return QPoint(origin->dst_x, origin->dst_y);
}

bool ButtonsHeld() {
    if (xcb_connection_t* c = Connection()) {
        auto pointer = Owned(xcb_query_pointer_reply(c, xcb_query_pointer(c, RootOf(c)), nullptr));
        constexpr std::uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                          XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
        if (pointer) return pointer->mask & buttons;
    }
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace window_manager
