#include "viewmodel/tmViewDB.h"

#include "common/runtime/tmError.h"

TtmViewDB::TtmViewDB(QObject* AOwner)
    : TtmCustomViewDB(AOwner), FDictionary(new TtmViewDBDictionary(this)) {}

bool TtmViewDB::Open(bool AIsCreateIfNotExist) {
  if (FIsOpened) Close();
  FIsTextRead = FDictionary->LoadXml(GetViewProperty());
  if (!FIsTextRead) {
    if (!AIsCreateIfNotExist) {
      FDictionary->Clear();  // a closed view DB holds nothing
      return false;
    }
    // No view state yet, or a text that cannot be read: start from what was read.
    GlobalError.Clear();
  }
  FIsOpened = true;
  DoOpen();
  return true;
}

void TtmViewDB::Close() {
  FDictionary->Clear();
  FIsOpened = false;
}

bool TtmViewDB::Save() {
  if (!FIsOpened) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         QStringLiteral("ViewDB is not opened."));
    return false;
  }
  bool result = true;
  DoSave(result);
  if (result) SetViewProperty(FDictionary->SaveXml());
  return result;
}

void TtmViewDB::Clear() { FDictionary->Clear(); }
