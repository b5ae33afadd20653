#include "ui/tmWindowFrameExtents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct TXcbFree {
  void operator()(void* AReply) const { std::free(AReply); }
};
template <typename T>
using TXcbReply = std::unique_ptr<T, TXcbFree>;

// The atom of the property; XCB_ATOM_NONE while nobody (no window manager)
// has named it yet, which is asked again next time.
xcb_atom_t FrameExtentsAtom(xcb_connection_t* AConnection) {
  static xcb_connection_t* known = nullptr;
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (known == AConnection && atom != XCB_ATOM_NONE) return atom;
  static const char kName[] = "_NET_FRAME_EXTENTS";
  const TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      AConnection, xcb_intern_atom(AConnection, 1, sizeof(kName) - 1, kName), nullptr));
  known = AConnection;
  atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  return atom;
}

// The display's connection and the window's X window; false for a window
// not on an X display (yet).
bool XWindowOf(const QWidget* AWindow, xcb_connection_t*& AConnection, xcb_window_t& AXWindow) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const QWindow* window = AWindow ? AWindow->windowHandle() : nullptr;
  // Only a window that exists on the display: asking winId() would create it.
  if (!x11 || !x11->connection() || !window || !window->handle()) return false;
  AConnection = x11->connection();
  AXWindow = static_cast<xcb_window_t>(window->winId());
  return true;
}

// The frame's width on each side of the client area, in device pixels.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t xwindow) {
  const xcb_atom_t atom = FrameExtentsAtom(connection);
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, xwindow, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != 4 * int(sizeof(std::uint32_t)))
    return std::nullopt;
  // left, right, top, bottom
  const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

}  // namespace

std::optional<tmwindowframe::TtmrFrameOnScreen> tmwindowframe::FrameOnScreen(const QWidget* AWindow) {
  xcb_connection_t* connection = nullptr;
  xcb_window_t xwindow = 0;
  if (!XWindowOf(AWindow, connection, xwindow)) return std::nullopt;
  const std::optional<QMargins> frame = FrameExtents(connection, xwindow);
  if (!frame) return std::nullopt;
  const TXcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xwindow), nullptr));
  if (!geometry) return std::nullopt;
  const TXcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, xwindow, geometry->root, 0, 0), nullptr));
  if (!origin) return std::nullopt;
  // The window system counts device pixels, the toolkit pixels of its own
  // where the screen is scaled.
  const qreal ratio = AWindow->devicePixelRatioF() > 0 ? AWindow->devicePixelRatioF() : 1.0;
  const auto scaled = [ratio](int AValue) { return qRound(AValue / ratio); };
  return TtmrFrameOnScreen{QRect(scaled(origin->dst_x), scaled(origin->dst_y), scaled(geometry->width),
                                 scaled(geometry->height)),
                           QMargins(scaled(frame->left()), scaled(frame->top()), scaled(frame->right()),
                                    scaled(frame->bottom()))};
}

bool tmwindowframe::TellsFrames() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->connection() && FrameExtentsAtom(x11->connection()) != XCB_ATOM_NONE;
}
