// Get Distance and To Distance through the workbook window's commands, the
// real runner and a distance service that answers: Get Distance fills the
// rotation's distances behind the progress window and records one undo point
// without a hint; To Distance hands the route to the distance program and
// records the window and the sheet as the route's target; the route file it
// writes, sent back, fills a new sheet with the same distances.

#include "tmWorkbookFormActionsFixture.h"

#include "common/crypto/RC4.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/route/mvDistanceService.h"
#include "platform/tmAnsiCodePage.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "tmRecordingShell.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

class WorkbookFormDistanceTest : public WorkbookFormActionsTest {
 protected:
  void SetUp() override {
    WorkbookFormActionsTest::SetUp();
    UseDistanceService();
    MakeActionWindow();
    ShowWindow();
  }
  void EnterPort(int ARow, const QString& AName) {
    tmsheetviewtest::EnterPort(vm, ARow, ptd.GetPort(AName));
    Turn();
  }
  double Distance(int ARow) {
    TtmrPortViewItem row;
    vm->GetPortItem(ARow, row);
    return row.Distance.Data.GetFloat();
  }
  // The distance program as its registry values and its folder announce it.
  void InstallDistanceProgram() {
    ASSERT_TRUE(QFile(install.filePath(QStringLiteral("distance.exe"))).open(QIODevice::WriteOnly));
    mvRegUtils::RegWriteString(kDistanceProgramKey, QStringLiteral("ProductBuild"), QStringLiteral("3110"));
    mvRegUtils::RegWriteString(kDistanceProgramKey, QStringLiteral("InstallDir"), install.path());
  }

  QTemporaryDir install;
  tmtest::RecordingShell shell;
};

}  // namespace

TEST_F(WorkbookFormDistanceTest, GetDistanceRecordsAnUndoPointWithoutHintAndToDistanceRecordsTheRouteTarget) {
  EnterPort(1, QStringLiteral("ROTTERDAM"));
  EnterPort(2, QStringLiteral("SINGAPORE"));
  vm->ClearUndoPoints();
  ASSERT_EQ(Distance(2), 0.0);

  // F9 behind the progress window: the service is asked for the two ports
  // and the leg into Singapore gets its distance.
  modal.Shown.clear();
  Run(Id::GetDistance);
  Turn();
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(progress.Runs, 1);
  EXPECT_EQ(communication.Calls, 1);
  EXPECT_EQ(communication.Requested, (QStringList{"ROTTERDAM", "SINGAPORE"}));
  // The one leg runs straight from Rotterdam (51.9 N, 4.483333 E) to
  // Singapore (1.29 N, 103.85 E): on the WGS 84 ellipsoid (Vincenty's inverse
  // formula) 10,538,446 m, that is 5,690.31 nautical miles of 1,852 m.
  EXPECT_NEAR(Distance(2), 5690.31, 0.01);
  EXPECT_TRUE(vm->GetIsEnableUndo());

  // F10 with the distance program installed: the route goes out as the
  // program's hand-off file, the shell opens it, and this window's sheet is
  // where the route coming back belongs.
  InstallDistanceProgram();
  const QString handOff = TDistanceData::HandOffFilePath(TSavePCType::spctTY);
  QFile::remove(handOff);
  modal.Shown.clear();
  Run(Id::ToDistance);
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(countingMainForm.Target, form.data());
  EXPECT_EQ(countingMainForm.TargetUID, form->ActiveSheetUID());
  EXPECT_FALSE(countingMainForm.TargetUID.isEmpty());
  EXPECT_TRUE(Action(Id::ToDistance)->isEnabled());
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(shell.OpenedUrls.at(0), QUrl::fromLocalFile(handOff));
  QFile file(handOff);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString route = tmplatform::AnsiToString(
      RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkHandOff), file.readAll()));
  EXPECT_TRUE(route.contains(QStringLiteral("<FromPort>ROTTERDAM</FromPort>"))) << route.toStdString();
  EXPECT_TRUE(route.contains(QStringLiteral("<ToPort>SINGAPORE</ToPort>"))) << route.toStdString();

  // Get Distance left exactly one undo point, and it has no hint.
  EXPECT_EQ(tmsheetviewtest::UndoHints(vm), QList<QString>{QString()});
  mvRegUtils::RegDeleteValue(kDistanceProgramKey, QStringLiteral("ProductBuild"));
  mvRegUtils::RegDeleteValue(kDistanceProgramKey, QStringLiteral("InstallDir"));
}

TEST_F(WorkbookFormDistanceTest, ARouteExportedFromOneSheetGivesTheSameDistancesInANewSheet) {
  EnterPort(1, QStringLiteral("BUSAN"));
  EnterPort(2, QStringLiteral("SINGAPORE"));
  EnterPort(3, QStringLiteral("ROTTERDAM"));
  Run(Id::GetDistance);
  Turn();
  auto rows = [this] {
    QStringList shown;
    for (int i = 0; i < vm->GetPortItemCount(); ++i) {
      TtmrPortViewItem row;
      vm->GetPortItem(i, row);
      if (!row.Port.Data.GetPortName().isEmpty())
        shown << QStringLiteral("%1 %2").arg(row.Port.Data.GetPortName()).arg(row.Distance.Data.GetFloat(), 0, 'f', 2);
    }
    return shown;
  };
  const QStringList exported = rows();
  ASSERT_EQ(exported.size(), 3) << exported.join('|').toStdString();
  ASSERT_GT(Distance(2), 0.0);
  ASSERT_GT(Distance(3), 0.0);
  InstallDistanceProgram();
  Run(Id::ToDistance);
  ASSERT_EQ(shell.OpenedUrls.size(), 1);

  // The distance program sends the route back unchanged; it goes into a new
  // sheet under one undo point, as the main form imports a route.
  const QString back = install.filePath(QStringLiteral("RDMLForTly3.rdmltem"));
  ASSERT_TRUE(QFile::copy(TDistanceData::HandOffFilePath(TSavePCType::spctTY), back));
  const QString first = form->ActiveSheetUID();
  form->SheetTabView()->AddNewItem();
  Turn();
  ASSERT_NE(form->ActiveSheetUID(), first);
  ASSERT_TRUE(vm->GetIsEmpty());
  vm->ClearUndoPoints();
  ASSERT_TRUE(vm->PushUndoPoint(QString()));
  bool notEnoughRoom = false;
  ASSERT_TRUE(vm->ExecuteFromDistance(back, notEnoughRoom)) << GlobalError.GetMessage().toStdString();
  Turn();
  EXPECT_FALSE(notEnoughRoom);
  EXPECT_FALSE(QFile::exists(back));
  EXPECT_EQ(rows(), exported);
  mvRegUtils::RegDeleteValue(kDistanceProgramKey, QStringLiteral("ProductBuild"));
  mvRegUtils::RegDeleteValue(kDistanceProgramKey, QStringLiteral("InstallDir"));
}

TEST_F(WorkbookFormDistanceTest, ToDistanceWithoutTheDistanceProgramRecordsNoTarget) {
  EnterPort(1, QStringLiteral("ROTTERDAM"));
  EnterPort(2, QStringLiteral("SINGAPORE"));
  Run(Id::GetDistance);
  Turn();
  ASSERT_GT(Distance(2), 0.0);
  // No distance program: nothing is handed off and no target is kept.
  Run(Id::ToDistance);
  EXPECT_EQ(countingMainForm.Target, nullptr);
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
  EXPECT_TRUE(Action(Id::ToDistance)->isEnabled());
}

}  // namespace tmworkbooktest
