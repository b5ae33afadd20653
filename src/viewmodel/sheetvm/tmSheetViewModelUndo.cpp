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
  if (!FSheetModel) return IsValid();
  // The item goes into the working sheet first, so the snapshot carries the hint and
  // cell of the edit that follows it.
  if (!SaveUndoItem(AUndoHint)) return false;
  bool result = FSheetModel->StoreData();
  if (result && FSheetModel->UndoStorageCount() > kMaximumUndoCount) {
    result = FSheetModel->RemoveBottomData();
  }
  return result;
}

bool TtmSheetViewModel::PopUndoPoint() {
  Log(QStringLiteral("Pop UndoPoint"));
  return FSheetModel ? FSheetModel->ExtractData() : IsValid();
}

bool TtmSheetViewModel::PopUnchangedUndoPoint() {
  if (!FSheetModel || !FSheetModel->IsSameAsUndoData()) return false;
  Log(QStringLiteral("Pop UndoPoint [unchanged]"));
  return FSheetModel->ExtractData();
}

bool TtmSheetViewModel::ClearUndoPoints() {
  Log(QStringLiteral("Clear UndoPoints"));
  return FSheetModel ? FSheetModel->ClearStorageDictionary() : IsValid();
}

bool TtmSheetViewModel::ExecuteUndo(TtmrSheetUndoItem& AUndoItem) {
  Log(QStringLiteral("Execute Undo"));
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
  return OperationBracket(false, [&] {
    // The item of the current state names the edit that followed it: the one redone.
    AUndoItem = FSheetViewDB->UndoItem();
    if (!FSheetModel->RedoData()) return false;
    FSheetViewDB->Open(true);
    return true;
  });
}
