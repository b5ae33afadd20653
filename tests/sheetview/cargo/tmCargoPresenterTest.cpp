// The cargo presenter on the real data module: the two tiers of delete
// questions (and that No changes nothing and pushes no undo point), the
// clean-section clear, the history entry of an edit and the switching of
// the port synchronisation.

#include "model/tmSheetModel.h"

#include "tmCargoFixture.h"

using namespace tmcargotest;

namespace {

class CargoUnsyncPresenterTest : public CargoTest {
 protected:
  bool IsSync() const override { return false; }
};

class CargoPresenterTest : public CargoTest {};

// Empties the port rotation rows that carry row 0's ports, so the cargo's
// ports are no longer lines of the rotation.
void UnlinkRotation(TtmSheetViewModel* AViewModel, const TtmrCargoViewItem& ACargo) {
  int port = -1;
  if (AViewModel->GetSyncDischargingPortItemIndex(ACargo, port)) {
    ASSERT_TRUE(AViewModel->ClearPortItem(port));
  }
  if (AViewModel->GetSyncLoadingPortItemIndex(ACargo, port)) {
    ASSERT_TRUE(AViewModel->ClearPortItem(port));
  }
}

const QString kCargoQuestion = QStringLiteral("Cargo data exist.\r\n\r\nDo you want to delete?");

}  // namespace

#define UNDO_COUNT() module->tmSheetModel()->UndoStorageCount()

TEST_F(CargoUnsyncPresenterTest, AnEmptyRowGoesWithoutAQuestionAFilledOneWithTheCargoQuestion) {
  GrowTo(3);
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  UnlinkRotation(vm, Cargo(0));
  Settle();
  int undo = UNDO_COUNT();
  bool ok = false;
  presenter->DeleteItem(2, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(popups.Shown.isEmpty());
  EXPECT_EQ(vm->GetCargoItemCount(), 2);
  EXPECT_EQ(UNDO_COUNT(), undo + 1);

  // Unsynchronised ports: the plain cargo question; No keeps everything.
  undo = UNDO_COUNT();
  presenter->DeleteItem(0, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(popups.Shown.size(), 1);
  // The box shows the catalogue's line breaks as plain new lines.
  EXPECT_EQ(QString(popups.Shown[0]).remove('\r'), QString(kCargoQuestion).remove('\r'));
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_EQ(UNDO_COUNT(), undo);
  EXPECT_EQ(Cargo(0).LoadingPort.Data.GetName(), "ROTTERDAM");

  // Clearing the row by its cargo name asks the same; Yes clears it.
  popups.ThenPress("Yes");
  presenter->ClearItem(0, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(popups.Shown.size(), 2);
  EXPECT_TRUE(Cargo(0).IsEmpty());
  EXPECT_EQ(UNDO_COUNT(), undo + 1);
}

TEST_F(CargoPresenterTest, RotationPortsAreAskedAboutWithBothNames) {
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  int port = -1;
  ASSERT_TRUE(vm->GetSyncLoadingPortItemIndex(Cargo(0), port));
  ASSERT_TRUE(vm->GetSyncDischargingPortItemIndex(Cargo(0), port));
  const int portRows = vm->GetPortItemCount();
  const int undo = UNDO_COUNT();

  bool ok = true;
  presenter->DeleteItem(0, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(popups.Shown.size(), 1);
  EXPECT_TRUE(popups.Shown[0].contains("ROTTERDAM [NL]")) << popups.Shown[0].toStdString();
  EXPECT_TRUE(popups.Shown[0].contains("SINGAPORE [SG]"));

  // Only the loading port deleted while synchronised: the same two names.
  TtmrCargoViewItem item = Cargo(0);
  item.LoadingPort.Data.Init();
  item.LoadingPort.IsChanged = true;
  presenter->ChangeItem(item);
  ASSERT_EQ(popups.Shown.size(), 2);
  EXPECT_EQ(popups.Shown[1], popups.Shown[0]);
  EXPECT_EQ(Cargo(0).LoadingPort.Data.GetName(), "ROTTERDAM");
  EXPECT_EQ(vm->GetPortItemCount(), portRows);
  EXPECT_EQ(UNDO_COUNT(), undo);

  // An empty port of another row goes without a question.
  TtmrCargoViewItem empty = Cargo(1);
  empty.LoadingPort.IsChanged = true;
  presenter->ChangeItem(empty);
  EXPECT_EQ(popups.Shown.size(), 2);
  EXPECT_EQ(UNDO_COUNT(), undo + 1);
}

TEST_F(CargoPresenterTest, ACleanSectionIsClearedSilentlyOnlyAboveItsMinimum) {
  bool ok = true;
  presenter->ClearItems(ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(popups.Shown.isEmpty());
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_EQ(UNDO_COUNT(), 0);

  GrowTo(3);
  presenter->ClearItems(ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(popups.Shown.isEmpty());
  EXPECT_EQ(vm->GetCargoItemCount(), 2);
  EXPECT_EQ(UNDO_COUNT(), 1);

  // With data the clear question comes; No keeps it.
  ChangePorts(0, "TOKYO", nullptr);
  const int undo = UNDO_COUNT();
  presenter->ClearItems(ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(popups.Shown.size(), 1);
  EXPECT_TRUE(popups.Shown[0].startsWith("Are you sure you want to clear the contents of Cargo(s)?"));
  EXPECT_EQ(UNDO_COUNT(), undo);
  EXPECT_EQ(Cargo(0).LoadingPort.Data.GetName(), "TOKYO");
}

TEST_F(CargoPresenterTest, AnEditIsWrittenWithItsUndoPointAndCargoHistoryEntry) {
  const int before = module->WorkbookHistory()->Count();
  TtmrCargoViewItem item = Cargo(1);
  item.Account.SetString("Oldendorff");
  item.Account.IsChanged = true;
  presenter->ChangeItem(item);
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_EQ(Cargo(1).Account.GetString(), "Oldendorff");
  EXPECT_EQ(UNDO_COUNT(), 1);
  ASSERT_EQ(module->WorkbookHistory()->Count(), before + 1);
  const auto texts = module->WorkbookHistory()->GetHistoryTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].second.contains(item.ItemUID.GetItemUID()));
}

TEST_F(CargoUnsyncPresenterTest, SyncWithUnmatchedListsSetsTheCannotSyncErrorAndChangesNothing) {
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  UnlinkRotation(vm, Cargo(0));
  Settle();
  const int undo = UNDO_COUNT();
  const int portRows = vm->GetPortItemCount();
  GlobalError.Clear();
  EXPECT_FALSE(presenter->SyncPortAndCargo());
  EXPECT_EQ(GlobalError.GetMessage(),
            "Port list in Cargo and Port Rotation section is not matched.\r\n\r\nMatch them first to sync.");
  EXPECT_FALSE(vm->GetIsSyncPortAndCargo());
  EXPECT_EQ(UNDO_COUNT(), undo);
  EXPECT_EQ(vm->GetPortItemCount(), portRows);
}

TEST_F(CargoPresenterTest, ADifferingLaytimeQuantityIsAskedBeforeSyncing) {
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  ASSERT_TRUE(presenter->ASyncPortAndCargo());
  ASSERT_FALSE(vm->GetIsSyncPortAndCargo());
  TtmrCargoViewItem item = Cargo(0);
  item.Quantity.SetFloat(50000);
  item.Quantity.IsChanged = true;
  presenter->ChangeItem(item);
  Settle();
  // The loading port's laytime CP quantity differs from the cargo's 50,000.
  TtmSheetModel* model = module->tmSheetModel();
  for (int i = 0; i < model->PortItemListCount(); ++i) {
    TtmrPortItemData data = model->GetPortItemData(i);
    if (data.Port.Name != "ROTTERDAM") continue;
    data.LayTimeData.Charter.Quantity = 42000;
    ASSERT_TRUE(model->SetPortItemData(i, data));
  }
  const int undo = UNDO_COUNT();

  EXPECT_FALSE(presenter->SyncPortAndCargo());
  ASSERT_EQ(popups.Shown.size(), 1);
  EXPECT_TRUE(popups.Shown[0].startsWith("Cargo Quantity and Laytime CP Quantity are different."));
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_FALSE(vm->GetIsSyncPortAndCargo());
  EXPECT_EQ(UNDO_COUNT(), undo);

  popups.ThenPress("Yes");
  EXPECT_TRUE(presenter->SyncPortAndCargo());
  EXPECT_TRUE(vm->GetIsSyncPortAndCargo());
  EXPECT_EQ(UNDO_COUNT(), undo + 1);
}
