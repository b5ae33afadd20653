// The sheet tabs as a user meets them: three sheets, the first dragged behind the
// third with the mouse, the workbook marked "Modified"; the dragged (active) sheet
// deleted with its tab's close button; the highlighted tab then names the sheet
// shown and its Properties; Close Workbook asks the save question.

#include "tmJourneyDriverFind.h"
#include "tmJourneyFixture.h"

#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

namespace tmjourney {
namespace {

using SheetTabsJourney = JourneyTest;

TtmWorkbookForm* TabsWorkbookForm() {
  if (auto* form = qobject_cast<TtmWorkbookForm*>(QApplication::activeWindow())) return form;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TtmWorkbookForm*>(window); form && form->isVisible()) return form;
  }
  return nullptr;
}

QTabBar* TabsBar() {
  TtmWorkbookForm* form = TabsWorkbookForm();
  return form && form->SheetTabView() ? form->SheetTabView()->findChild<QTabBar*>(QStringLiteral("cxTC")) : nullptr;
}

QStringList Captions() {
  return OnGui([] {
    QStringList captions;
    if (QTabBar* bar = TabsBar()) {
      for (int i = 0; i < bar->count(); ++i) captions << bar->tabText(i);
    }
    return captions;
  });
}

// The caption of the highlighted tab and the name of the sheet shown.
QPair<QString, QString> HighlightedAndShown() {
  return OnGui([] {
    QTabBar* bar = TabsBar();
    TtmWorkbookForm* form = TabsWorkbookForm();
    if (!bar || !form || !form->SheetViewModel() || bar->currentIndex() < 0) return QPair<QString, QString>();
    return qMakePair(bar->tabText(bar->currentIndex()),
                     form->SheetViewModel()->GetSheetViewSet().VoyageName.GetString());
  });
}

// Mouse events for the bar as the window system hands them on: each one queued
// with the driver's input, so that it waits while the program holds the user's
// input back (the sign-in's notice fetch), as a user's mouse does. Events posted
// straight to the bar went in during such a hold: a drag then ran inside the
// sign-in, whose end counts the workbook as unchanged.
void QueueMouse(QTabBar* ABar, QEvent::Type AType, QPoint AAt, Qt::MouseButton AButton, Qt::MouseButtons AButtons) {
  QPointer<QTabBar> bar(ABar);
  QueueInput(ABar, [bar, AType, AAt, AButton, AButtons] {
    if (!bar) return;
    QMouseEvent event(AType, QPointF(AAt), QPointF(bar->mapToGlobal(AAt)), AButton, AButtons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  });
}

// A drag of tab AFrom until its right edge passes the middle of tab ATo: a
// press, moves with the button down, a release.
bool DragTab(int AFrom, int ATo) {
  return OnGui([AFrom, ATo] {
    QTabBar* bar = TabsBar();
    if (!bar || AFrom >= bar->count() || ATo >= bar->count()) return false;
    const QRect source = bar->tabRect(AFrom);
    const QPoint start = source.center();
    const QPoint end(start.x() + bar->tabRect(ATo).center().x() + 3 - source.right(), start.y());
    QueueMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 20; ++step) {
      QueueMouse(bar, QEvent::MouseMove, start + (end - start) * step / 20, Qt::NoButton, Qt::LeftButton);
    }
    QueueMouse(bar, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    return true;
  });
}

bool ClickCloseButton() {
  return OnGui([] {
    QTabBar* bar = TabsBar();
    auto* button = bar ? bar->findChild<QWidget*>(QStringLiteral("TabCloseButton")) : nullptr;
    if (!button || !button->isVisible()) return false;
    PostClick(button, button->rect().center());
    return true;
  });
}

// A right click on the highlighted tab, as the window system tells of it.
bool RightClickCurrentTab() {
  return OnGui([] {
    QTabBar* bar = TabsBar();
    if (!bar || bar->currentIndex() < 0) return false;
    const QPoint point = bar->tabRect(bar->currentIndex()).center();
    QPointer<QTabBar> target(bar);
    QueueInput(bar, [target, point] {
      if (!target) return;
      QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
      QApplication::sendEvent(target, &event);
    });
    return true;
  });
}

TEST_F(SheetTabsJourney, ADraggedSheetDeletedLeavesTheStripOnTheSheetShownAndTheOrderIsSaved) {
  ReturningUser();
  Run([this](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    while (d.SheetTabCount() < 3) {
      const int before = d.SheetTabCount();
      ASSERT_TRUE(d.Click("+"));
      ASSERT_TRUE(d.Eventually([&] { return d.SheetTabCount() == before + 1 && Captions().last().size() > 0; }));
    }
    ASSERT_TRUE(d.Eventually([&] { return Captions().size() == 3; }));
    const QStringList start = Captions();
    // The first tab behind the third: the order changes and counts as a change.
    ASSERT_TRUE(DragTab(0, 2));
    ASSERT_TRUE(d.Eventually([&] { return Captions() == QStringList{start[1], start[2], start[0]}; }))
        << Captions().join('|').toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.StatusPanelText(1) == "Modified"; }));
    EXPECT_EQ(HighlightedAndShown(), qMakePair(start[0], start[0]));

    // The dragged sheet (active) deleted by its close button.
    // Once the dropped tab has slid to its place, its close button shows.
    ASSERT_TRUE(d.Eventually([] { return ClickCloseButton(); }));
    ASSERT_TRUE(d.WaitForModal("")) << "no delete question";
    EXPECT_TRUE(d.ModalBox().contains(start[0])) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.Eventually([&] { return Captions() == QStringList{start[1], start[2]}; }))
        << Captions().join('|').toStdString();
    // The sheet now at the deleted sheet's place, or the one before: the last here.
    ASSERT_TRUE(d.Eventually([&] { return HighlightedAndShown() == qMakePair(start[2], start[2]); }))
        << HighlightedAndShown().first.toStdString() << " / " << HighlightedAndShown().second.toStdString();
    ASSERT_TRUE(RightClickCurrentTab());
    ASSERT_TRUE(d.ChoosePopupItems({"Properties"}));
    ASSERT_TRUE(d.WaitForModal("Properties")) << d.ModalBox().toStdString();
    EXPECT_EQ(d.ModalTitle(), "[" + start[2] + "] Properties");
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal());

    // Close Workbook asks the save question.
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("")) << "no question at closing";
    EXPECT_FALSE(d.ModalBox().isEmpty());
  });
}

}  // namespace
}  // namespace tmjourney
