// The print previews on a 1280 x 800 desktop (openbox): both previews are made
// taller than such a screen, so they open as tall as its work area and wholly
// on it, their bottom bars in sight; the sheet preview opens at the top of its
// first page.

#include "tmDesktopFixture.h"

#include "print/preview/PrintPreview.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using DesktopPreviewJourney = DesktopJourneyTest;

// The screen rectangle of the named bar of the window that is up, empty when
// the bar is missing or hidden.
QRect ModalBarOnScreen(const QString& ABarName) {
  return OnGui([ABarName] {
    QWidget* window = QApplication::activeModalWidget();
    auto* bar = window ? window->findChild<QToolBar*>(ABarName) : nullptr;
    if (!bar || !bar->isVisible()) return QRect();
    return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  });
}

struct PageView {
  int Current = -1;
  int Scroll = -1;
  int Top = -1;
  // Where the top of the first page lies below the top of the page area.
  int FirstPageTop = -100000;
};

// The page area of the sheet preview that is up.
PageView ReadSheetPreview() {
  return OnGui([] {
    PageView state;
    auto* form = qobject_cast<TtmPrintPreviewForm*>(QApplication::activeModalWidget());
    if (!form) return state;
    QPrintPreviewWidget* preview = form->View().Frame().Preview();
    auto* view = preview->findChild<QGraphicsView*>();
    if (!view || !view->scene()) return state;
    state.Current = preview->currentPage();
    state.Scroll = view->verticalScrollBar()->value();
    state.Top = view->verticalScrollBar()->minimum();
    // The pages lie one under the other: the first is the topmost.
    int top = 1 << 30;
    for (QGraphicsItem* item : view->scene()->items()) {
      if (item->parentItem() == nullptr) top = std::min(top, view->mapFromScene(item->sceneBoundingRect().topLeft()).y());
    }
    state.FirstPageTop = top;
    return state;
  });
}

// The spreadsheet preview (here of the workbook result print, made 1200 x 1000)
// opens 1200 wide and as tall as the work area, wholly on it, with the page
// and zoom bar at its bottom on the screen.
TEST_F(DesktopPreviewJourney, TheSpreadsheetPreviewFitsTheScreenWithItsBottomBar) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.Menu("Tools", "Workbook Result"));
    ASSERT_TRUE(d.WaitForWindow("Workbook Result")) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickInWindow("Workbook Result", QStringLiteral("Print")));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.WindowTitles().join('|').toStdString();
    const QRect area = d.WorkArea("Print Preview");
    ASSERT_GE(area.width(), 1200) << Describe(area);
    ASSERT_LT(area.height(), 1000) << Describe(area);
    EXPECT_TRUE(d.Eventually([&] {
      const QRect frame = d.WindowFrame("Print Preview");
      return frame.width() == 1200 && frame.height() == area.height() && area.contains(frame);
    }, 5000)) << Describe(d.WindowFrame("Print Preview")) << " on " << Describe(area);
    // Centred across the screen.
    const QRect frame = d.WindowFrame("Print Preview");
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << Describe(frame);
    for (const char* bar : {"NavigationBar", "ZoomBar"}) {
      const QRect onScreen = ModalBarOnScreen(QString::fromLatin1(bar));
      EXPECT_FALSE(onScreen.isEmpty()) << bar;
      EXPECT_TRUE(area.contains(onScreen)) << bar << " at " << Describe(onScreen) << " on " << Describe(area);
    }
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// The sheet preview (made 1222 x 999) opens 1222 wide, no taller than the work
// area and wholly on it, showing the top of the first page; it stays there
// once the window is placed, until the user scrolls; the next preview opens at
// the top again.
TEST_F(DesktopPreviewJourney, TheSheetPreviewFitsTheScreenAndOpensAtTheTopOfItsFirstPage) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.Menu({"File", "Print Preview", "Print Preview (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    const QRect area = d.WorkArea("Preview - ");
    ASSERT_GE(area.width(), 1222) << Describe(area);
    EXPECT_TRUE(d.Eventually([&] {
      const QRect frame = d.WindowFrame("Preview - ");
      return frame.width() == 1222 && frame.height() <= area.height() && area.contains(frame);
    }, 5000)) << Describe(d.WindowFrame("Preview - ")) << " on " << Describe(area);
    EXPECT_FALSE(ModalBarOnScreen("PreviewToolBar").isEmpty());
    // Once the window system has framed and placed it (the placement gives up
    // after three seconds at most), the page area shows the top of page 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    PageView state = ReadSheetPreview();
    EXPECT_EQ(state.Current, 1);
    EXPECT_EQ(state.Scroll, state.Top);
    EXPECT_GE(state.FirstPageTop, 0);
    EXPECT_LE(state.FirstPageTop, 20);
    // A turn of the wheel over the page scrolls down, and the page stays
    // where the user put it.
    ASSERT_TRUE(OnGui([] {
      auto* form = qobject_cast<TtmPrintPreviewForm*>(QApplication::activeModalWidget());
      auto* view = form ? form->View().Frame().Preview()->findChild<QGraphicsView*>() : nullptr;
      if (!view) return false;
      QWidget* viewport = view->viewport();
      const QPointF at = viewport->rect().center();
      QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
      return true;
    }));
    ASSERT_TRUE(d.Eventually([&] { return ReadSheetPreview().Scroll > state.Top; }));
    const int scrolled = ReadSheetPreview().Scroll;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadSheetPreview().Scroll, scrolled);
    EXPECT_EQ(ReadSheetPreview().Current, 1);
    const QRect last = d.WindowFrame("Preview - ");
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // Left further down page 1, the next preview opens at its top again, at
    // the size the user left (here the one it had).
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu({"File", "Print Preview", "Print Preview (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    state = ReadSheetPreview();
    EXPECT_EQ(state.Current, 1);
    EXPECT_EQ(state.Scroll, state.Top);
    EXPECT_GE(state.FirstPageTop, 0);
    EXPECT_LE(state.FirstPageTop, 20);
    EXPECT_EQ(d.WindowFrame("Preview - ").size(), last.size()) << Describe(d.WindowFrame("Preview - "));
    EXPECT_TRUE(area.contains(d.WindowFrame("Preview - "))) << Describe(d.WindowFrame("Preview - "));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
