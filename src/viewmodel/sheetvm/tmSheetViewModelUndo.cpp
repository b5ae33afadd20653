// Undo and redo points of the sheet view model.

#include "common/runtime/tmLog.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheetvm/tmSheetUpdater.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

bool TtmSheetViewModel::GetIsEnableUndo() const {
  return FSheetModel && FSheetModel->UndoStorageCount() > 0;
}

bool TtmSheetViewModel::GetIsEnableRedo() const {
  return FSheetModel && FSheetModel->RedoStorageCount() > 0;
}

bool TtmSheetViewModel::SaveUndoItem(const QString& AUndoHint) {
  TtmrSheetUndoItem item;
  item.Init();
  item.UndoHint = AUndoHint;
  if (FOnGetUndoItem) FOnGetUndoItem(item);
  // The grid view is stored as the index the window registered it under, never as
  // an object address: the text is saved with the workbook.
  FSheetViewDB->SetUndoItem(item);
  if (!FSheetViewDB->Save()) return false;
  TtmLog::Debug(QStringLiteral("Save UndoItem [%1]").arg(item.ToString()),
                QStringLiteral("TtmSheetViewModel"));
  return true;
}

bool TtmSheetViewModel::PushUndoPoint(const QString& AUndoHint) {
  Log(QStringLiteral("Push UndoPoint [%1]").arg(AUndoHint));
  FOpenUndoPoint = 0;
  if (!FSheetModel) return IsValid();
  const TtmrSheetUndoItem previous = FSheetViewDB->UndoItem();
  // The item goes into the working sheet first, so the snapshot carries the hint and
  // cell of the edit that follows it.
  if (!SaveUndoItem(AUndoHint)) return false;
  bool result = FSheetModel->StoreData();
  if (result && FSheetModel->UndoStorageCount() > kMaximumUndoCount) {
    result = FSheetModel->RemoveBottomData();
  }
  if (result) {
    FOpenUndoPoint = ++FUndoPointNumber;
    FOpenUndoPointUpdateCount = UpdateCount();
    FUndoItemBeforeOpenPoint = previous;
  }
  return result;
}

bool TtmSheetViewModel::PopUndoPoint() {
  Log(QStringLiteral("Pop UndoPoint"));
  FOpenUndoPoint = 0;
  return FSheetModel ? FSheetModel->ExtractData() : IsValid();
}

bool TtmSheetViewModel::PopUnchangedUndoPoint() {
  if (!FSheetModel || FOpenUndoPoint == 0 || !FSheetModel->IsSameAsUndoData()) return false;
  Log(QStringLiteral("Pop UndoPoint [unchanged]"));
  FOpenUndoPoint = 0;
  if (!FSheetModel->TakeBackData()) return false;
  // The sheet holds the item of the edit that follows it again (a redo names
  // that edit), and the count of its changes is the one at the push: the
  // workbook is marked changed only when it was before.
  FSheetViewDB->SetUndoItem(FUndoItemBeforeOpenPoint);
  FSheetViewDB->Save();
  RestoreUpdateCount(FOpenUndoPointUpdateCount);
  return true;
}

bool TtmSheetViewModel::ClearUndoPoints() {
  Log(QStringLiteral("Clear UndoPoints"));
  FOpenUndoPoint = 0;
  return FSheetModel ? FSheetModel->ClearStorageDictionary() : IsValid();
}

bool TtmSheetViewModel::ExecuteUndo(TtmrSheetUndoItem& AUndoItem) {
  Log(QStringLiteral("Execute Undo"));
  FOpenUndoPoint = 0;
  // The restored snapshot holds calculated figures: committed without calculation.
  return OperationBracket(false, [&] {
    if (!FSheetModel->UndoData()) return false;
    FSheetViewDB->Open(true);
    // The item stored with the restored state names the edit now undone.
    AUndoItem = FSheetViewDB->UndoItem();
    return true;
  });
}

bool TtmSheetViewModel::ExecuteRedo(TtmrSheetUndoItem& AUndoItem) {
  Log(QStringLiteral("Execute Redo"));
  FOpenUndoPoint = 0;
  return OperationBracket(false, [&] {
    // The item of the current state names the edit that followed it: the one redone.
    AUndoItem = FSheetViewDB->UndoItem();
    if (!FSheetModel->RedoData()) return false;
    FSheetViewDB->Open(true);
    return true;
  });
}
