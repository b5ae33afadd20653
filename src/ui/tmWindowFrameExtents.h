#pragma once

// The frame the window manager drew around one of the program's windows, as
// the window manager says it now (_NET_FRAME_EXTENTS on X11). The toolkit
// keeps its own idea of a window's frame from the last time the window was
// moved or resized, and a busy desktop may frame the window only after that:
// the toolkit then sees no frame for as long as the window stays where it is.

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

namespace tmwindowframe {

// Where the window lies on the screen now, as the window system has it (the
// toolkit learns of a change only when it has read the event that says so).
struct TtmrFrameOnScreen {
  QRect Client;   // the client area, in screen coordinates
  QMargins Frame; // the frame's width on each side of it
};

// The window's client area and frame as the window system has them; nullopt
// when the window is not framed (yet), is not created, or the window system
// says nothing of frames (not X11, or a window manager without the property).
std::optional<TtmrFrameOnScreen> FrameOnScreen(const QWidget* AWindow);
// Whether the window system tells the frames of windows (X11 with a window
// manager that names _NET_FRAME_EXTENTS): where it does, a window it has not
// told of a frame is not framed yet.
bool TellsFrames();

}  // namespace tmwindowframe
