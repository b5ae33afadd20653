// The Get Distance runner over the real data module of a new workbook, with a
// port table that knows a few ports and a stand-in progress window: the checks and
// their messages (none when silent), the refusal of a run inside a run, and a
// failed request that leaves no undo point.

#include "sheetview/tabs/GetDistance.h"

#include "common/runtime/tmError.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include "../tmSheetSliceFixture.h"
#include "tmScriptedModalBackend.h"

#include <cstring>

namespace {

using tmsheetviewtest::SheetSliceTest;

// Knows ROTTERDAM and SINGAPORE; any other name is no table port.
class SmallPortTable : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (AName == "ROTTERDAM" || AName == "SINGAPORE") port.NameType = 'P';
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QString::fromLatin1(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override {
    return QString::fromLatin1(APort.Name);
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }
};

class GetDistanceRunnerTest : public SheetSliceTest {
 protected:
  bool LoadsSample() const override { return false; }

  void SetUp() override {
    portService.SetPTD(&table);
    ports.SetService(&portService);
    SheetSliceTest::SetUp();
    sheet = module->SheetViewModel();
    runner.SetProgressWindow([this](QWidget*, const std::function<void(int&)>& ARun) {
      ++progressShown;
      if (DuringRun) DuringRun();
      int result = 0;
      ARun(result);
      return result;
    });
  }

  void EnterPort(int AIndex, const QString& AName) {
    tmsheetviewtest::EnterPort(sheet, AIndex, table.GetPort(AName));
  }

  SmallPortTable table;
  TtmSheetViewModel* sheet = nullptr;
  TtmGetDistanceForm runner;
  std::function<void()> DuringRun;
  int progressShown = 0;
  tmtest::ScriptedModalBackend backend;
};

TEST_F(GetDistanceRunnerTest, ChecksShowTheirMessagesUnlessSilent) {
  EnterPort(1, "ROTTERDAM");
  bool isNotEnough = true;
  backend.ThenAnswer(mrOk);
  EXPECT_EQ(runner.ShowModal(sheet, window.get(), isNotEnough, false), 2);
  EXPECT_EQ(backend.Shown, QStringList{"Please input more than 2 ports."});
  EXPECT_FALSE(isNotEnough);
  EXPECT_EQ(runner.ShowModal(sheet, window.get(), isNotEnough, true), 2);
  EXPECT_EQ(backend.Shown.size(), 1);  // silent: no box

  EnterPort(2, "ATLANTIS");
  backend.ThenAnswer(mrOk);
  EXPECT_EQ(runner.ShowModal(sheet, window.get(), isNotEnough, false), 2);
  EXPECT_EQ(backend.Shown.last(), "Cannot execute \"GetDistance\" with invalid ports.");
  EXPECT_EQ(progressShown, 0);
  EXPECT_FALSE(runner.IsRunning());
}

TEST_F(GetDistanceRunnerTest, RunInsideARunIsRefusedAndAFailedRequestLeavesNoUndoPoint) {
  EnterPort(1, "ROTTERDAM");
  EnterPort(2, "SINGAPORE");
  sheet->ClearUndoPoints();
  int inner = -1;
  DuringRun = [&] {
    bool flag = false;
    inner = runner.ShowModal(sheet, window.get(), flag, false);
  };
  bool isNotEnough = true;
  // The workbook has no distance service: the request fails.
  EXPECT_EQ(runner.ShowModal(sheet, window.get(), isNotEnough, false), 3);
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(progressShown, 1);
  EXPECT_FALSE(sheet->GetIsEnableUndo());
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_FALSE(isNotEnough);
  EXPECT_TRUE(backend.Shown.isEmpty());
}

}  // namespace
