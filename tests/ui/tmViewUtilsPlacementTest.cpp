// A window is fitted into a work area no smaller than its layout needs, even
// where a minimum set by hand is smaller than that; a window whose layout
// follows its size is shrunk to the area.

#include "ui/tmViewUtils.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A window of the kind: a page whose layout needs APage, in a window whose
// minimum is set by hand to AMinimum (none when empty); without a page no
// layout at all, with the fixed size AFixed when that is given.
std::unique_ptr<QWidget> PlacementWindow(QSize AMinimum, QSize APage, QSize AFixed = QSize()) {
  auto window = std::make_unique<QWidget>();
  if (!AMinimum.isEmpty()) window->setMinimumSize(AMinimum);
  if (!AFixed.isEmpty()) window->setFixedSize(AFixed);
  if (!APage.isEmpty()) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    page->setMinimumSize(APage);
    layout->addWidget(page);
  }
  return window;
}

struct TPlacementCase {
  const char* Name;
  QSize Minimum;
  QSize Page;
  QSize Fixed;
  QSize Needed;
};

TEST(ViewUtilsPlacement, TheNeededSizeIsWhatTheLayoutNeedsAndAtLeastTheMinimum) {
  const TPlacementCase cases[] = {
      {"no layout, no minimum", {}, {}, {}, {0, 0}},
      {"no layout, a minimum", {300, 200}, {}, {}, {300, 200}},
      // The options: 403 x 511 set by hand, pages that need 553 in height.
      {"a layout taller than the minimum", {403, 511}, {380, 553}, {}, {403, 553}},
      {"a layout inside the minimum", {403, 511}, {200, 300}, {}, {403, 511}},
      {"a layout and no minimum", {}, {640, 480}, {}, {640, 480}},
      {"a fixed size", {}, {}, {1116, 703}, {1116, 703}},
  };
  for (const TPlacementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto window = PlacementWindow(c.Minimum, c.Page, c.Fixed);
    EXPECT_EQ(TtmViewUtils::NeededSize(window.get()), c.Needed);
  }
}

// Each window asked for a frame of that size centred over a 1024 x 768 base,
// on a work area of 1024 x 768 or 1024 x 500 at the top left (offscreen the
// window system adds no frame).
TEST(ViewUtilsPlacement, AWindowIsFittedIntoTheAreaNoSmallerThanItsLayoutNeeds) {
  const QRect base(0, 0, 1024, 768);
  const struct {
    const char* Name;
    QSize Minimum;
    QSize Page;
    QSize Fixed;
    QSize Asked;
    QRect Area;
    QRect Placed;
  } cases[] = {
      // A preview: its layout follows its size, so it takes the area's.
      {"a preview larger than the area", {}, {100, 100}, {}, {1222, 999}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
      // 1116 x 703 cut to 1024 wide would be centred at 0, 32.5 (32 rounded to
      // even); it keeps its width, from the area's left edge.
      {"a fixed layout wider than the area", {}, {}, {1116, 703}, {1116, 703}, {0, 0, 1024, 768}, {0, 32, 1116, 703}},
      // The options on a work area 500 high: 403 x 500 centred at 310.5 (310),
      // 134; as tall as its pages need, from the area's top.
      {"a layout taller than the area", {403, 511}, {380, 553}, {}, {403, 553}, {0, 0, 1024, 500}, {310, 0, 403, 553}},
      // A frame the area holds is only centred: 512 - 201.5 and 384 - 276.5.
      {"a layout the area holds", {403, 511}, {380, 553}, {}, {403, 553}, {0, 0, 1024, 768}, {310, 108, 403, 553}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto window = PlacementWindow(c.Minimum, c.Page, c.Fixed);
    TtmViewUtils::SetFrameSizeCentered(window.get(), c.Asked, base, c.Area);
    EXPECT_EQ(window->geometry(), c.Placed);
  }
}

// A panel in a scroll area: the window is the panel's size where the work
// area holds it with the frame around it, else as large as the area in that
// direction, and a scroll bar one way takes room from the other. The frame is
// 1 + 1 wide and 24 + 1 high, the bars 15 thick: the room on 1024 x 768 is
// 1022 x 743, on 1366 x 768 1364 x 743.
TEST(ViewUtilsPlacement, APanelTheAreaDoesNotHoldIsScrolledInsideIt) {
  const QMargins frame(1, 24, 1, 1);
  const QSize bars(15, 15);
  const struct {
    const char* Name;
    QSize Panel;
    QRect Area;
    QSize Client;
  } cases[] = {
      // The port charge of a canal line: too wide, so a bar below it: 508 + 15.
      {"the canal's port charge on 1024", {1121, 508}, {0, 0, 1024, 768}, {1022, 523}},
      {"the canal's port charge on 1366", {1121, 508}, {0, 0, 1366, 768}, {1121, 508}},
      // Too tall only: a bar beside it, 1201 + 15 wide.
      {"a panel too tall", {1201, 760}, {0, 0, 1366, 768}, {1216, 743}},
      // 750 high needs a bar beside it; 1015 + 15 then needs one below it.
      {"a bar that calls for the other", {1015, 750}, {0, 0, 1024, 768}, {1022, 743}},
      {"a panel the room holds just", {1022, 743}, {0, 0, 1024, 768}, {1022, 743}},
      // No work area (a window system that frames nothing): the panel's size.
      {"no area", {1121, 508}, {}, {1121, 508}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TtmViewUtils::ScrolledClientSize(c.Panel, c.Area, frame, bars), c.Client);
  }
}

}  // namespace
