// The program's sheet print: the print forms' progress window over the
// service module's progress component, and the sheet print form it makes
// once with the shell's parts, whose folders the print previews' Excel
// dialogs start from too.
#include "print/template/SheetPrint.h"
#include "print/tmPrintExportFolder.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookSheetPrint.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

TEST(ShellPrintProgress, TheWorkRunsBehindTheProgressWindowOfItsKind) {
  struct Case {
    TtmePrintProgressKind Kind;
    TtmeProgressType Type;
    const char* Title;
  };
  const Case cases[] = {
      {TtmePrintProgressKind::tmePpkExportWorkbook, TtmeProgressType::tmePrgrExportWorkbook, "Export Workbook"},
      {TtmePrintProgressKind::tmePpkPrintWorkbook, TtmeProgressType::tmePrgrPrintWorkbook, "Print Workbook"},
  };
  TtmProgressBar bar;
  TtmShellPrintProgress progress(bar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    EXPECT_EQ(TtmProgressBarForm::TitleOf(TtmShellPrintProgress::ProgressType(c.Kind)), c.Title);
    bool visible = false;
    TtmeProgressType type = TtmeProgressType::tmePrgtGetDistance;
    int max = 0;
    int stepped = -1;
    int completed = -1;
    const int result = progress.ShowModal(c.Kind, nullptr, 2, [&](int& AModalResult) {
      visible = bar.Visible();
      type = bar.ProgressType();
      max = bar.Max();
      progress.IncreaseProgress();
      stepped = bar.GetProgress();
      progress.CompleteProgress();
      completed = bar.GetProgress();
      AModalResult = 1;
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(type, c.Type);
    EXPECT_EQ(max, 2);
    EXPECT_EQ(stepped, 1);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(bar.Visible());
  }
  // A work that raises ends with 3.
  EXPECT_EQ(progress.ShowModal(TtmePrintProgressKind::tmePpkExportWorkbook, nullptr, 2,
                               [](int&) { throw std::runtime_error("disk full"); }),
            3);
}

TEST(WorkbookSheetPrint, TheFormWorksWithTheShellsParts) {
  QTemporaryDir root;
  TtmProgressBar bar;
  auto made = std::make_unique<TtmWorkbookSheetPrint>(bar, nullptr, [&root] { return root.path(); },
                                                      [] { return QStringLiteral("/nowhere"); });
  TtmWorkbookSheetPrint& print = *made;
  // The print previews' Excel dialogs start in the same folders while it lives.
  EXPECT_EQ(TtmPrintExportFolder::Current(), root.path());
  const TtmrSheetPrintLinks& links = print.Form().Links();
  EXPECT_NE(links.Progress, nullptr);
  ASSERT_NE(links.PTD, nullptr);
  EXPECT_EQ(print.Form().View().PTD(), links.PTD);
  EXPECT_EQ(links.GetRootDir(), root.path());
  EXPECT_EQ(links.GetDefaultDataDir(), "/nowhere");
  EXPECT_EQ(print.Form().windowTitle(), "Report");
  EXPECT_FALSE(print.Form().isVisible());
  // The templates beside the program.
  EXPECT_TRUE(print.Form().View().Frame().PortraitTemplate().TemplatePath().endsWith("/template_Sheet_Portrait.json"));
  EXPECT_TRUE(
      print.Form().View().Frame().LandscapeTemplate().TemplatePath().endsWith("/template_Sheet_Landscape.json"));
  made.reset();
  EXPECT_EQ(TtmPrintExportFolder::Current(), "");
}

}  // namespace
