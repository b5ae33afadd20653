// The print run and its preview window over a real workbook module of three
// sample sheets named "A", "B" and "C" ("B" active; dialogs scripted): the
// pages in list order, the progress, the sheet active again afterwards, the
// refusals, the empty list, the keys, printing to a PDF and how it renders.
#include "print/preview/PrintPreview.h"
#include "tmPrintTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr auto kRunPortrait = TtmePrintViewMode::tmePmPortrait;

// Refuses the activation or deactivation of the given call (1-based); counts both.
class RefusingPreviewForm : public TtmPrintPreviewForm {
 public:
  using TtmPrintPreviewForm::TtmPrintPreviewForm;
  int Activations = 0;
  int Deactivations = 0;
  int RefuseActivation = 0;
  int RefuseDeactivation = 0;

 protected:
  bool ActivateSheet(TtmSheetViewModel& ASheet) override {
    if (++Activations == RefuseActivation) return false;
    return TtmPrintPreviewForm::ActivateSheet(ASheet);
  }
  bool DeactivateSheet(TtmSheetViewModel& ASheet) override {
    if (++Deactivations == RefuseDeactivation) return false;
    return TtmPrintPreviewForm::DeactivateSheet(ASheet);
  }
};

// The footers ("<voyage> - <n>") of the pages, in order.
QStringList Footers(const std::vector<TtmReportPage>& APages) {
  QStringList footers;
  for (const TtmReportPage& page : APages) {
    for (const QString& text : page.Texts()) {
      if (text.contains(QStringLiteral(" - ")) && (text.startsWith('A') || text.startsWith('B') || text.startsWith('C')))
        footers << text;
    }
  }
  return footers;
}

QAction* ToolCommand(TtmPrintPreviewForm& AForm, const QString& ACaption) {
  for (QAction* action : AForm.View().Frame().ToolBar()->actions())
    if (action->text() == ACaption) return action;
  return nullptr;
}

class PrintPreviewRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    TtmrOption option = rig.Options.Data();
    option.GeneralOption.DefaultSheetCount = 3;
    rig.Options.SetData(option);
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    TtmWorkbookViewModel& workbook = *module->WorkbookViewModel();
    TtmSheetViewModel& sheet = *module->SheetViewModel();
    ASSERT_EQ(workbook.GetSheetCount(), 3);
    if (sheet.GetIsActivated()) {
      ASSERT_TRUE(sheet.Deactivate(true));
    }
    const QStringList names{"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      workbook.SetActiveSheetIndex(i);
      ASSERT_TRUE(sheet.Activate());
      ASSERT_TRUE(sheet.LoadSample()) << GlobalError.GetMessage().toStdString();
      TtmrSheetViewSet set = sheet.GetSheetViewSet();
      set.VoyageName.SetString(names[i]);
      set.VoyageName.IsChanged = true;
      sheet.SetSheetViewSet(set);
      ASSERT_TRUE(sheet.Deactivate(true));
      uids << workbook.GetSheetViewSet(i).ItemUID.GetItemUID();
    }
    workbook.SetActiveSheetIndex(1);
    ASSERT_TRUE(sheet.Activate());
    ASSERT_EQ(sheet.GetSheetViewSet().VoyageName.GetString(), "B");
    module->SetIsSaved(false);
    TtmrPrintPreviewLinks links;
    links.Progress = &progress;
    form = std::make_unique<RefusingPreviewForm>(links);
  }
  void TearDown() override {
    form.reset();
    module.reset();
    GlobalError.Clear();
  }

  int Run(const QStringList& AUIDs, QWidget* AOwner = nullptr) {
    return form->ShowModal(module.get(), AUIDs, AOwner, kRunPortrait);
  }
  // The next preview window runs AStep, then answers ACloseResult unless
  // AStep closed it.
  void ThenPreview(std::function<void(TtmPrintPreviewForm&)> AStep) {
    modal.Then([this, AStep](QDialog& ADialog) {
      ++previews;
      AStep(static_cast<TtmPrintPreviewForm&>(ADialog));
      return ADialog.result();
    });
  }
  void ExpectBActiveAgain() {
    EXPECT_EQ(module->WorkbookViewModel()->GetActiveSheetIndex(), 1);
    EXPECT_TRUE(module->SheetViewModel()->GetIsActivated());
    EXPECT_EQ(module->SheetViewModel()->GetSheetViewSet().VoyageName.GetString(), "B");
  }

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  QStringList uids;  // A, B, C
  TtmStraightPrintProgress progress;
  std::unique_ptr<RefusingPreviewForm> form;
  tmtest::ScriptedModalBackend modal;
  int previews = 0;
};

TEST_F(PrintPreviewRunTest, PagesFollowTheListEachSheetFromItsFirstPageAndTheActiveSheetComesBack) {
  QStringList footers;
  QStringList outline;
  QString caption;
  int shown = 0;
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    footers = Footers(AForm.View().Frame().Pages());
    for (int i = 0; i < AForm.View().Frame().Outline()->count(); ++i)
      outline << AForm.View().Frame().Outline()->item(i)->text();
    caption = AForm.windowTitle();
    shown = AForm.View().Frame().PageCount();
    AForm.reject();
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 2);
  ASSERT_EQ(previews, 1);
  ASSERT_GE(footers.size(), 2);
  EXPECT_EQ(footers.first(), "C - 1");
  EXPECT_TRUE(footers.contains("A - 1"));
  EXPECT_LT(footers.indexOf("C - 1"), footers.indexOf("A - 1"));
  for (const QString& footer : footers) EXPECT_FALSE(footer.startsWith("B")) << footer.toStdString();
  // The blank page of the collection is gone: every page has a footer.
  EXPECT_EQ(shown, footers.size());
  EXPECT_EQ(outline, (QStringList{"C", "A"}));
  EXPECT_EQ(caption, "Preview - " + module->WorkbookName());
  EXPECT_TRUE(caption.startsWith("Preview - Work"));
  EXPECT_EQ(progress.Runs, 1);
  EXPECT_EQ(progress.LastMax, 2);
  EXPECT_EQ(progress.Steps, 2);
  EXPECT_EQ(progress.Completions, 1);
  EXPECT_EQ(progress.LastKind, TtmePrintProgressKind::tmePpkPrintWorkbook);
  ExpectBActiveAgain();
}

TEST_F(PrintPreviewRunTest, AnUnknownUIDAddsNothingAndTheRunGoesOn) {
  QStringList footers;
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    footers = Footers(AForm.View().Frame().Pages());
    AForm.reject();
  });
  EXPECT_EQ(Run({uids[2], "{no-such-sheet}", uids[0]}), 2);
  ASSERT_EQ(previews, 1);
  EXPECT_EQ(footers.count("C - 1"), 1);
  EXPECT_EQ(footers.count("A - 1"), 1);
  for (const QString& footer : footers) EXPECT_FALSE(footer.startsWith("B")) << footer.toStdString();
  ExpectBActiveAgain();
}

TEST_F(PrintPreviewRunTest, ARefusedStepEndsTheRunWithoutPreviewAndTheActiveSheetBack) {
  struct Case {
    const char* Name;
    int RefuseActivation;
    int RefuseDeactivation;
    int Activations;  // made in all, the restoring one included
  };
  const Case cases[] = {
      {"second activation", 2, 0, 3},
      {"first deactivation", 0, 1, 0},
      {"deactivation after the first sheet", 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    form->Activations = form->Deactivations = 0;
    form->RefuseActivation = c.RefuseActivation;
    form->RefuseDeactivation = c.RefuseDeactivation;
    EXPECT_EQ(Run({uids[2], uids[0]}), 3);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(form->Activations, c.Activations);
    ExpectBActiveAgain();
  }
}

TEST_F(PrintPreviewRunTest, AnEmptyListShowsAPreviewWithoutPages) {
  int shown = -1;
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    shown = AForm.View().Frame().PageCount();
    EXPECT_TRUE(AForm.View().Frame().Pages().empty());
    AForm.reject();
  });
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(progress.LastMax, 0);
  EXPECT_EQ(progress.Steps, 0);
  EXPECT_EQ(form->Activations, 1);
  ExpectBActiveAgain();
}

TEST_F(PrintPreviewRunTest, PageKeysStopAtTheEndsAndEscCloses) {
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    TtmPrintPreviewFrame& frame = AForm.View().Frame();
    const int last = frame.PageCount();
    ASSERT_GE(last, 2);
    auto press = [&](int AKey) {
      QKeyEvent event(QEvent::KeyPress, AKey, Qt::NoModifier);
      QApplication::sendEvent(&AForm, &event);
    };
    EXPECT_EQ(frame.CurrentPage(), 1);
    press(Qt::Key_PageUp);
    EXPECT_EQ(frame.CurrentPage(), 1);
    press(Qt::Key_PageDown);
    EXPECT_EQ(frame.CurrentPage(), 2);
    frame.GoToPage(last);
    press(Qt::Key_PageDown);
    EXPECT_EQ(frame.CurrentPage(), last);
    press(Qt::Key_PageUp);
    EXPECT_EQ(frame.CurrentPage(), last - 1);
    // The outline's second sheet starts after the first sheet's pages.
    QListWidget* outline = frame.Outline();
    ASSERT_EQ(outline->count(), 2);
    emit outline->itemClicked(outline->item(1));
    EXPECT_TRUE(frame.Pages()[std::size_t(frame.CurrentPage() - 1)].Texts().contains("A - 1"));
    press(Qt::Key_Escape);
    EXPECT_EQ(AForm.result(), 2);
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 2);
  EXPECT_EQ(previews, 1);
}

TEST_F(PrintPreviewRunTest, PrintWritesEveryCollectedPageAndClosesACancelledDialogKeepsTheWindow) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("printed.pdf");
  int collected = 0;
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    collected = int(AForm.View().Frame().Pages().size());
    QAction* print = ToolCommand(AForm, "&Print");
    ASSERT_NE(print, nullptr);
    // Cancelled first: the window stays with the same pages.
    modal.ThenAnswer(QDialog::Rejected);
    print->trigger();
    EXPECT_EQ(AForm.result(), 0);
    EXPECT_EQ(int(AForm.View().Frame().Pages().size()), collected);
    modal.Then([&](QDialog& ADialog) {
      auto& dialog = static_cast<QPrintDialog&>(ADialog);
      EXPECT_EQ(dialog.windowTitle(), "Print");
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(pdf);
      return int(QDialog::Accepted);
    });
    print->trigger();
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 1);
  ASSERT_GE(collected, 2);
  EXPECT_EQ(tmprinttest::PdfPageCount(pdf), collected);
  const QString text = tmprinttest::PdfText(pdf);
  // The footers, as the text tool reads them (it may drop the blanks).
  EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)C ?- ?1(\\s|$)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)A ?- ?1(\\s|$)"))) << text.toStdString();
}

TEST_F(PrintPreviewRunTest, RendersThePagesWithTheBarsWhole) {
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    // 1222 x 999 is more than the offscreen screen's 800 x 800 holds.
    EXPECT_EQ(AForm.frameGeometry().size(), QSize(800, 800));
    AForm.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    TtmPrintPreviewFrame& frame = AForm.View().Frame();
    QStringList captions;
    for (QAction* action : frame.ToolBar()->actions()) {
      captions << action->text();
      EXPECT_EQ(action->toolTip(), QString(action->text()).remove('&'));
      EXPECT_TRUE(frame.ToolBar()->widgetForAction(action)->isVisible());
    }
    EXPECT_EQ(captions, (QStringList{"Previous Page", "Next Page", "&Print", "Close"}));
    EXPECT_EQ(frame.Outline()->width(), 200);
    const QList<QLabel*> panels = frame.StatusPanels();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels[0]->width(), 150);
    EXPECT_EQ(panels[1]->width(), 60);
    for (QLabel* panel : panels) EXPECT_TRUE(panel->text().isEmpty());
    tmuitest::ExpectNoClippedText(AForm);
    EXPECT_TRUE(tmuitest::RenderWindow(AForm, "sheet-print-preview"));
    const QImage picture = AForm.grab().toImage();
    const QRect pages(frame.Preview()->mapTo(&AForm, QPoint(0, 0)), frame.Preview()->size());
    int white = 0;
    int dark = 0;
    for (int y = pages.top(); y <= pages.bottom(); y += 3) {
      for (int x = pages.left(); x <= pages.right(); x += 3) {
        const int lightness = picture.pixelColor(x, y).lightness();
        white += lightness > 245;
        dark += lightness < 100;
      }
    }
    EXPECT_GT(white, 1000) << "no page shown";
    EXPECT_GT(dark, 50) << "the page is empty";
    AForm.hide();
    AForm.reject();
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 2);
}

// The window's frame is 1222 x 999 at its first showing and the size the user
// left it at later, where the screen's work area (offscreen: 800 x 800) holds
// it, else the area's; centred on the owner (on the area without one) and
// wholly inside the area.
TEST_F(PrintPreviewRunTest, TheWindowTakesItsSizeWhereTheScreenHoldsItCentredOnTheOwner) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
  QRect frame;
  const auto look = [&](int AWidth, int AHeight) {
    ThenPreview([&frame, AWidth, AHeight](TtmPrintPreviewForm& AForm) {
      frame = AForm.frameGeometry();
      // The user sizes the window before closing it.
      if (AWidth > 0) AForm.resize(AWidth, AHeight);
      AForm.reject();
    });
  };
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);

  // First showing: 1222 x 999 does not fit, the area's size; sized 500 x 400.
  look(500, 400);
  EXPECT_EQ(Run({uids[0]}, &owner), 2);
  EXPECT_EQ(frame, QRect(0, 0, 800, 800));
  // The user's size, centred on the owner (centre 300, 250); then 1000 x 300.
  look(1000, 300);
  EXPECT_EQ(Run({uids[0]}, &owner), 2);
  EXPECT_EQ(frame, QRect(50, 50, 500, 400));
  // 1000 wide does not fit; centred on an owner near the corner (centre 600,
  // 600) it is moved back onto the area.
  owner.setGeometry(500, 500, 200, 200);
  look(0, 0);
  EXPECT_EQ(Run({uids[0]}, &owner), 2);
  EXPECT_EQ(frame, QRect(0, 450, 800, 300));
  // Without an owner: centred on the area.
  look(0, 0);
  EXPECT_EQ(Run({uids[0]}), 2);
  EXPECT_EQ(frame, QRect(0, 250, 800, 300));
  EXPECT_EQ(previews, 4);
}

// Where the first page's top lies below the top of the page area, and the
// vertical scroll bar's value and least value.
struct PageTop {
  int FirstPageTop = -100000;
  int Scroll = -1;
  int Top = -1;
};

PageTop ReadPageTop(TtmPrintPreviewFrame& AFrame) {
  PageTop state;
  auto* view = AFrame.Preview()->findChild<QGraphicsView*>();
  if (!view || !view->scene()) return state;
  int top = 1 << 30;
  for (QGraphicsItem* item : view->scene()->items()) {
    if (!item->parentItem()) top = std::min(top, view->mapFromScene(item->sceneBoundingRect().topLeft()).y());
  }
  state.FirstPageTop = top;
  state.Scroll = view->verticalScrollBar()->value();
  state.Top = view->verticalScrollBar()->minimum();
  return state;
}

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// The pages open at the top of the first page and stay there while the window
// is shown and sized (the preview keeps the point in the middle of its view
// when it is laid out again, so a window made shorter after it showed, as a
// window system does to fit it on its screen, would show the page further
// down); once the user turns the wheel they stay where he put them. The next
// run opens at the top again, though the user left the last one further down
// the same page.
TEST_F(PrintPreviewRunTest, ThePagesOpenAtTheTopOfTheFirstPageUntilTheUserScrolls) {
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    TtmPrintPreviewFrame& frame = AForm.View().Frame();
    AForm.show();
    Settle();
    PageTop state = ReadPageTop(frame);
    EXPECT_EQ(frame.CurrentPage(), 1);
    EXPECT_EQ(state.Scroll, state.Top);
    EXPECT_GE(state.FirstPageTop, 0);
    EXPECT_LE(state.FirstPageTop, 20);
    // Made 300 pixels shorter after it showed: still the top.
    AForm.resize(AForm.width(), AForm.height() - 300);
    Settle();
    state = ReadPageTop(frame);
    EXPECT_EQ(state.Scroll, state.Top);
    EXPECT_GE(state.FirstPageTop, 0);
    EXPECT_LE(state.FirstPageTop, 20);
    // The wheel over the page scrolls down; a later sizing leaves it there.
    auto* view = frame.Preview()->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    QWidget* viewport = view->viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    const int scrolled = ReadPageTop(frame).Scroll;
    EXPECT_GT(scrolled, state.Top);
    AForm.resize(AForm.width(), AForm.height() - 100);
    Settle();
    EXPECT_GT(ReadPageTop(frame).Scroll, state.Top);
    EXPECT_EQ(frame.CurrentPage(), 1);
    AForm.hide();
    AForm.reject();
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 2);
  ThenPreview([&](TtmPrintPreviewForm& AForm) {
    TtmPrintPreviewFrame& frame = AForm.View().Frame();
    AForm.show();
    Settle();
    const PageTop state = ReadPageTop(frame);
    EXPECT_EQ(frame.CurrentPage(), 1);
    EXPECT_EQ(state.Scroll, state.Top);
    EXPECT_GE(state.FirstPageTop, 0);
    EXPECT_LE(state.FirstPageTop, 20);
    AForm.hide();
    AForm.reject();
  });
  EXPECT_EQ(Run({uids[2], uids[0]}), 2);
  EXPECT_EQ(previews, 2);
}

}  // namespace
