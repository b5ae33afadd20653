// The tools opener: which kinds have a window, that each popup opens over the
// given workbook at the point and the calculators over the window, and that
// each is freed with the answer.

#include "tmToolShellFakes.h"
#include "tmToolsFixture.h"

#include "tools/frame/tmToolFrame.h"
#include "tools/tmToolsOpener.h"
#include "portcharge/tmPortChargeFakes.h"

#include <QApplication>
#include <QPointer>

namespace tmtoolstest {
namespace {

using ToolsOpenerTest = ToolsTest;

// Each row pairs a tool kind with the window title it must open. A null title means CreateTool has
// to return null for that kind, as for FindPort and CargoHistory, and the loop then moves on
// without showing anything.
TEST_F(ToolsOpenerTest, TheOperationExpensePopupsAndTheLowSulphurQuestionOpen) {
  TtmToolsOpener opener;
  const struct {
    TtmeWorkbookTool Kind;
    const char* Title;  // none: no window in this build
  } cases[] = {
      {TtmeWorkbookTool::Brokerage, "Brokerage"},
      {TtmeWorkbookTool::CEV, "C.E.V"},
      {TtmeWorkbookTool::OtherExpense, "Other Expenses"},
      {TtmeWorkbookTool::BunkerExpenseDetail, "Bunker Expense Detail"},
      {TtmeWorkbookTool::LsBunkerValue, "Absence of LS Bunker Value Notice"},
      {TtmeWorkbookTool::FreightAveragePerDailyCBase, "Freight Average Per Daily C/Base"},
      {TtmeWorkbookTool::FindPort, nullptr},
      {TtmeWorkbookTool::CargoHistory, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(c.Kind, owner.get());
    ASSERT_EQ(tool != nullptr, c.Title != nullptr);
    if (!tool) continue;
    // A QPointer turns null once its dialog is destroyed. The one variable therefore proves two
    // things: that the dialog was shown at all, and further down that it was freed.
    QPointer<QDialog> shown;
    QPoint corner;
    // The handler is set before ShowModal because it has to run while the dialog is open. Position
    // and parent can only be read then, and closing the dialog is what lets ShowModal return.
    ThenShow([&](QDialog& ADialog) {
      shown = &ADialog;
      // QRect counts its bottom row as part of the rectangle (top + height - 1). A popup standing
      // directly on the point (320, 640) therefore has its bottom-left corner at (320, 639).
      corner = ADialog.frameGeometry().bottomLeft();
      EXPECT_EQ(ADialog.parentWidget(), owner.get());
      ADialog.close();
    });
    TtmrWorkbookToolArgs args;
    args.Workbook = module.get();
    args.Window = owner.get();
    args.IconPosition = QPoint(320, 640);
    EXPECT_EQ(tool->ShowModal(args), mrCancel);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), c.Title);
    if (c.Kind == TtmeWorkbookTool::FreightAveragePerDailyCBase) {
      // One pixel above and left of the point.
      EXPECT_EQ(corner, QPoint(319, 638));
    } else if (c.Kind != TtmeWorkbookTool::LsBunkerValue) {
      // The question about the low sulphur value is left out of both branches, so its position is
      // not checked here.
      EXPECT_EQ(corner, QPoint(320, 639));
    }
    // The dialog was closed without an answer, so the flag must still read false, for the question
    // as well as for the popups.
    EXPECT_FALSE(tool->IsAlwaysInputNormalValues());
    // The dialog is a child of the owner window, which is still alive, so Qt's parent ownership
    // would not free it at this point. Only the tool object's own destruction can turn the pointer
    // null.
    tool.reset();
    EXPECT_FALSE(shown) << "freed with its window object";
  }
}

TEST_F(ToolsOpenerTest, TheChargeCalculatorsOpenOnTheirLinesCentredOverTheWindow) {
  tmportchargetest::CanalShell shell;
  tmportchargetest::FakePageViews pages;
  // The three places are pages, a second page interface for the charge calculators, and the shell.
  // The fakes are declared before the opener, so they outlive it and the tools it makes.
  TtmToolsOpener opener({nullptr, &pages, &shell});
  const struct {
    TtmeWorkbookTool Kind;
    const char* Title;
  } cases[] = {
      {TtmeWorkbookTool::PortCharge, "Port Charge"},
      {TtmeWorkbookTool::LinerTerm, "Liner Term Charge Calculator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(c.Kind, owner.get());
    ASSERT_NE(tool, nullptr);
    QPointer<QDialog> shown;
    QPoint middle;
    ThenShow([&](QDialog& ADialog) {
      shown = &ADialog;
      middle = ADialog.frameGeometry().center();
      EXPECT_EQ(ADialog.parentWidget(), owner.get());
      ADialog.close();
    });
    TtmrWorkbookToolArgs args;
    args.Workbook = module.get();
    args.Window = owner.get();
    vm->GetPortItem(1, args.PortItem);
    vm->GetCargoItem(0, args.CargoItem);
    int fallbacks = 0;
    // The counter must stay at 0: a calculator that opens its own window must not also run the
    // caller's fallback.
    args.Fallback = [&fallbacks] { ++fallbacks; };
    EXPECT_EQ(tool->ShowModal(args), mrCancel);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), c.Title);
    // Integer centres can be off by one pixel on each axis, and manhattanLength adds both axes, so
    // a distance of up to 2 still counts as centred.
    EXPECT_LE((middle - owner->frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(fallbacks, 0);
    tool.reset();
    EXPECT_FALSE(shown) << "freed with its window object";
  }
  EXPECT_EQ(vm->GetActivePortIndex(), 1);
  EXPECT_EQ(vm->GetActiveCargoIndex(), 0);
}

// One argument record serves all three tools in turn. The port item that makes the laytime
// calculator refuse stays in it, yet the loadable quantity calculator still opens.
TEST_F(ToolsOpenerTest, TheCalculatorsOpenCentredOverTheWindowWithTheShellsParts) {
  FakeToolShell shell;
  RecordingPages pages;
  TtmToolsOpener opener({&pages, nullptr, &shell});
  // The laytime calculator on the port line it is given: a line that is no
  // port line of the sheet is refused with its message.
  std::unique_ptr<ItmWorkbookToolWindow> laytime = opener.CreateTool(TtmeWorkbookTool::LaytimeCalculator, owner.get());
  ASSERT_NE(laytime, nullptr);
  TtmrWorkbookToolArgs args;
  args.Workbook = module.get();
  args.Window = owner.get();
  args.PortItem.Init(99);
  // A refusal answers mrAbort, which callers can tell from the mrCancel of a window that opened
  // and was closed.
  EXPECT_EQ(laytime->ShowModal(args), mrAbort);
  EXPECT_EQ(modal.Shown, QStringList{"Port is not active."});

  // The loadable quantity calculator on the sheet, centred over the window.
  std::unique_ptr<ItmWorkbookToolWindow> loadable = opener.CreateTool(TtmeWorkbookTool::LoadableQuantity, owner.get());
  ASSERT_NE(loadable, nullptr);
  QPointer<QDialog> shown;
  QPoint centre;
  ThenShow([&](QDialog& ADialog) {
    shown = &ADialog;
    centre = ADialog.geometry().center();
    EXPECT_EQ(ADialog.parentWidget(), owner.get());
    ADialog.close();
  });
  EXPECT_EQ(loadable->ShowModal(args), mrCancel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->windowTitle(), "Loadable Quantity Calculator");
  EXPECT_LE((centre - owner->geometry().center()).manhattanLength(), 2);
  loadable.reset();
  EXPECT_FALSE(shown) << "freed with its window object";

  // The freight simulator on the sheet: a sheet without ports is refused with
  // its message.
  std::unique_ptr<ItmWorkbookToolWindow> freight = opener.CreateTool(TtmeWorkbookTool::FreightSimulator, owner.get());
  ASSERT_NE(freight, nullptr);
  // The list still holds what was shown before. Without clearing it, the exact comparison below
  // would also see the laytime message.
  modal.Shown.clear();
  modal.ThenAnswer(QDialog::Accepted);
  EXPECT_EQ(freight->ShowModal(args), mrAbort);
  EXPECT_EQ(modal.Shown, QStringList{"Please input more than 2 ports."});
}

TEST_F(ToolsOpenerTest, TheAnalyzerOpensCentredOverTheWindowWithTheShellsPrintAndPages) {
  // The base fake is overridden in this one answer, so that the test can follow it from the shell
  // through the opener to an enabled print button.
  class PrintingShell : public FakeToolShell {
   public:
    bool HasAnalysisPrint() const override { return true; }
  } shell;
  RecordingPages pages;
  TtmToolsOpener opener({&pages, nullptr, &shell});
  std::unique_ptr<ItmWorkbookToolWindow> analyzer = opener.CreateTool(TtmeWorkbookTool::Analysis, owner.get());
  ASSERT_NE(analyzer, nullptr);
  QPointer<QDialog> shown;
  QPoint centre;
  bool printable = false;
  ThenShow([&](QDialog& ADialog) {
    shown = &ADialog;
    centre = ADialog.geometry().center();
    EXPECT_EQ(ADialog.parentWidget(), owner.get());
    auto* print = ADialog.findChild<QAbstractButton*>(QStringLiteral("cxbPrint"));
    // A missing button and a disabled one both leave the flag false, so the test fails on the
    // expectation instead of following a null pointer.
    printable = print && print->isEnabled();
    // The hint image asks the opener for the help page.
    if (auto* hint = ADialog.findChild<QWidget*>(QStringLiteral("imgHint"))) QTest::mouseClick(hint, Qt::LeftButton);
    ADialog.close();
  });
  TtmrWorkbookToolArgs args;
  args.Workbook = module.get();
  args.Window = owner.get();
  EXPECT_EQ(analyzer->ShowModal(args), mrCancel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->windowTitle(), "Estimation Analyzer");
  EXPECT_LE((centre - owner->geometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(printable);
  // The count is asserted, not just expected, because the next line reads element 0 and must not
  // run on an empty list.
  ASSERT_EQ(pages.Requests.size(), 1);
  EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::AnalysisHelp);
  analyzer.reset();
  EXPECT_FALSE(shown) << "freed with its window object";
}

TEST_F(ToolsOpenerTest, TheQuestionsWindowCarriesItsAnswer) {
  TtmToolsOpener opener;
  std::unique_ptr<ItmWorkbookToolWindow> question = opener.CreateTool(TtmeWorkbookTool::LsBunkerValue, owner.get());
  ASSERT_NE(question, nullptr);
  // ASSERT_EQ can only stand in a function that returns void, so this handler returns nothing. The
  // box is ticked before "Yes" is pressed, since "Yes" ends the question.
  ThenShow([](QDialog& ADialog) {
    ASSERT_EQ(tmtest::ScriptedModalBackend::Press(ADialog, "Always input normal bunker values in this case (Do not show again)"),
              0);
    tmtest::ScriptedModalBackend::Press(ADialog, "Yes");
  });
  // The question runs on empty arguments, without workbook, window or point. Pressing "Yes" comes
  // back as mrOk, and the tick is read from the tool object afterwards.
  EXPECT_EQ(question->ShowModal({}), mrOk);
  EXPECT_TRUE(question->IsAlwaysInputNormalValues());
}

// Qt deletes a window's children together with it, so here the tool object outlives its owner.
// ShowModal must then answer mrAbort, and destroying the tool must not delete the dialog again; a
// second delete would show as a crash in the last line, not as a failed expectation.
TEST_F(ToolsOpenerTest, AWindowWhoseOwnerWentFirstIsNotFreedTwice) {
  TtmToolsOpener opener;
  auto window = std::make_unique<QWidget>();
  std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(TtmeWorkbookTool::Brokerage, window.get());
  window.reset();
  TtmrWorkbookToolArgs args;
  args.Workbook = module.get();
  EXPECT_EQ(tool->ShowModal(args), mrAbort);
  tool.reset();
}

}  // namespace
}  // namespace tmtoolstest
