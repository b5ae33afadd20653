// The tools opener: which kinds have a window, and that each window opens
// over the given workbook at the point and is freed with the answer.

#include "tmToolsFixture.h"

#include "tools/frame/tmToolFrame.h"
#include "tools/tmToolsOpener.h"
#include "portcharge/tmPortChargeFakes.h"

#include <QApplication>
#include <QPointer>

namespace tmtoolstest {
namespace {

using ToolsOpenerTest = ToolsTest;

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
      {TtmeWorkbookTool::LaytimeCalculator, nullptr},
      {TtmeWorkbookTool::FindPort, nullptr},
      {TtmeWorkbookTool::CargoHistory, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(c.Kind, owner.get());
    ASSERT_EQ(tool != nullptr, c.Title != nullptr);
    if (!tool) continue;
    QPointer<QDialog> shown;
    QPoint corner;
    ThenShow([&](QDialog& ADialog) {
      shown = &ADialog;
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
    if (c.Kind != TtmeWorkbookTool::LsBunkerValue) {
      EXPECT_EQ(corner, QPoint(320, 639));
    }
    EXPECT_FALSE(tool->IsAlwaysInputNormalValues());
    tool.reset();
    EXPECT_FALSE(shown) << "freed with its window object";
  }
}

TEST_F(ToolsOpenerTest, TheChargeCalculatorsOpenOnTheirLinesCentredOverTheWindow) {
  tmportchargetest::CanalShell shell;
  tmportchargetest::FakePageViews pages;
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
    args.Fallback = [&fallbacks] { ++fallbacks; };
    EXPECT_EQ(tool->ShowModal(args), mrCancel);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), c.Title);
    EXPECT_LE((middle - owner->frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(fallbacks, 0);
    tool.reset();
    EXPECT_FALSE(shown) << "freed with its window object";
  }
  EXPECT_EQ(vm->GetActivePortIndex(), 1);
  EXPECT_EQ(vm->GetActiveCargoIndex(), 0);
}

TEST_F(ToolsOpenerTest, TheQuestionsWindowCarriesItsAnswer) {
  TtmToolsOpener opener;
  std::unique_ptr<ItmWorkbookToolWindow> question = opener.CreateTool(TtmeWorkbookTool::LsBunkerValue, owner.get());
  ASSERT_NE(question, nullptr);
  ThenShow([](QDialog& ADialog) {
    ASSERT_EQ(tmtest::ScriptedModalBackend::Press(ADialog, "Always input normal bunker values in this case (Do not show again)"),
              0);
    tmtest::ScriptedModalBackend::Press(ADialog, "Yes");
  });
  EXPECT_EQ(question->ShowModal({}), mrOk);
  EXPECT_TRUE(question->IsAlwaysInputNormalValues());
}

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
