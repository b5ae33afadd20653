#include "model/tmWorkBookModel.h"

#include "model/tmModelDataType.h"
#include "model/tmSheetModel.h"

namespace {

bool IsInList(int AIndex, std::size_t ACount) { return AIndex >= 0 && std::size_t(AIndex) < ACount; }

}  // namespace

TtmWorkBookModel::TtmWorkBookModel(QObject* AOwner) : TtmRecordDataModel(AOwner) {}

TtmWorkBookModel::~TtmWorkBookModel() = default;

// ---------------------------------------------------------------------------------
// Model protocol

bool TtmWorkBookModel::CreateData() {
  NewOriginData();
  NewModifyData();
  NewUpdateData();
  return FUpdateData != nullptr;
}

bool TtmWorkBookModel::SetUpdateData(const TtmrWorkBookData* AData) {
  if (!AData) return false;
  if (FIsActiveSheet || FActiveSheetIndex == -1) return true;
  if (!IsInList(FActiveSheetIndex, AData->SheetList.size()) || !FSheet) return false;
  return FSheet->SetApplyData(&AData->SheetList[std::size_t(FActiveSheetIndex)],
                              AData->DataVersion);
}

bool TtmWorkBookModel::PushModifyData() {
  FollowActiveSheet();
  return SetUpdateData(FModifyData.get());
}

bool TtmWorkBookModel::CalculateData() {
  if (!FService) return false;
  return CalculateUpdate(
      [this](TtmrWorkBookData& AData) { return FService->CalculateData(AData); });
}

// ---------------------------------------------------------------------------------
// Workbook record

TtmrWorkBookData TtmWorkBookModel::Data() const {
  const TtmrWorkBookData* d = ReadData();
  if (!d) return {};
  // Field by field: copying the record and clearing its lists would copy every sheet.
  TtmrWorkBookData copy;
  copy.Status = d->Status;
  copy.ResultData = d->ResultData;
  copy.DataVersion = d->DataVersion;
  copy.FileVersion = d->FileVersion;
  copy.ViewProperty = d->ViewProperty;
  return copy;
}

bool TtmWorkBookModel::SetData(const TtmrWorkBookData& AData) {
  return EditData([&](TtmrWorkBookData& w) {
    TtmrWorkBookData n = AData;
    n.Status = std::move(w.Status);
    n.ResultData = std::move(w.ResultData);
    n.SheetList = std::move(w.SheetList);
    n.LogList = std::move(w.LogList);
    w = std::move(n);
    return true;
  });
}

int TtmWorkBookModel::DataVersion() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? d->DataVersion : 0;
}

bool TtmWorkBookModel::SetDataVersion(int AValue) {
  return EditData([&](TtmrWorkBookData& w) {
    w.DataVersion = AValue;
    return true;
  });
}

int TtmWorkBookModel::FileVersion() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? d->FileVersion : 0;
}

bool TtmWorkBookModel::SetFileVersion(int AValue) {
  return EditData([&](TtmrWorkBookData& w) {
    w.FileVersion = AValue;
    return true;
  });
}

QString TtmWorkBookModel::ViewProperty() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? d->ViewProperty : QString();
}

bool TtmWorkBookModel::SetViewProperty(const QString& AValue) {
  return EditData([&](TtmrWorkBookData& w) {
    w.ViewProperty = AValue;
    return true;
  });
}

TtmrWorkBookResultData TtmWorkBookModel::WorkBookResultData() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? d->ResultData : TtmrWorkBookResultData{};
}

bool TtmWorkBookModel::SetWorkBookResultData(const TtmrWorkBookResultData& AData) {
  return EditData([&](TtmrWorkBookData& w) {
    w.ResultData = AData;
    return true;
  });
}

// ---------------------------------------------------------------------------------
// Sheets

int TtmWorkBookModel::SheetListCount() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? int(d->SheetList.size()) : 0;
}

int TtmWorkBookModel::FirstSheetIndex() const { return ReadData() ? 0 : -1; }

int TtmWorkBookModel::LastSheetIndex() const {
  const TtmrWorkBookData* d = ReadData();
  return d ? int(d->SheetList.size()) - 1 : -1;
}

TtmrSheetData TtmWorkBookModel::GetSheetData(int AIndex) const {
  const TtmrWorkBookData* d = ReadData();
  if (!d || !IsInList(AIndex, d->SheetList.size())) return {};
  return TtmSheetDataUtility::CopyWithoutSections(d->SheetList[std::size_t(AIndex)]);
}

TtmrSheetData TtmWorkBookModel::FirstSheetData() const { return GetSheetData(FirstSheetIndex()); }

TtmrSheetData TtmWorkBookModel::LastSheetData() const { return GetSheetData(LastSheetIndex()); }

bool TtmWorkBookModel::SetSheetData(int AIndex, const TtmrSheetData& AData) {
  return EditData([&](TtmrWorkBookData& w) {
    if (!IsInList(AIndex, w.SheetList.size())) return false;
    TtmSheetDataUtility::WriteWithoutSections(w.SheetList[std::size_t(AIndex)], AData);
    return true;
  });
}

bool TtmWorkBookModel::SetFirstSheetData(const TtmrSheetData& AData) {
  return SetSheetData(FirstSheetIndex(), AData);
}

bool TtmWorkBookModel::SetLastSheetData(const TtmrSheetData& AData) {
  return SetSheetData(LastSheetIndex(), AData);
}

bool TtmWorkBookModel::AddSheetData() {
  return EditData([](TtmrWorkBookData& w) {
    w.SheetList.push_back(TtmSheetDataUtility::NewData());
    return true;
  });
}

bool TtmWorkBookModel::InsertSheetData(int AIndex) {
  return EditData([&](TtmrWorkBookData& w) {
    if (!IsInList(AIndex, w.SheetList.size())) return false;
    w.SheetList.insert(w.SheetList.begin() + AIndex, TtmSheetDataUtility::NewData());
    return true;
  });
}

bool TtmWorkBookModel::CopySheetData(int AIndex) {
  return EditData([&](TtmrWorkBookData& w) {
    if (!IsInList(AIndex, w.SheetList.size())) return false;
    TtmrSheetData copy = TtmSheetDataUtility::NewData(w.SheetList[std::size_t(AIndex)]);
    // A sheet of its own; its sections keep the source's status blocks.
    copy.Status = tmDataUtility::NewStatus();
    w.SheetList.insert(w.SheetList.begin() + AIndex + 1, std::move(copy));
    return true;
  });
}

bool TtmWorkBookModel::MoveSheetData(int ACurrentIndex, int ANewIndex) {
  return EditData([&](TtmrWorkBookData& w) {
    auto& list = w.SheetList;
    if (!IsInList(ACurrentIndex, list.size()) || !IsInList(ANewIndex, list.size())) return false;
    TtmrSheetData sheet = std::move(list[std::size_t(ACurrentIndex)]);
    list.erase(list.begin() + ACurrentIndex);
    list.insert(list.begin() + ANewIndex, std::move(sheet));
    return true;
  });
}

bool TtmWorkBookModel::DeleteSheetData(int AIndex) {
  return EditData([&](TtmrWorkBookData& w) {
    if (!IsInList(AIndex, w.SheetList.size())) return false;
    w.SheetList.erase(w.SheetList.begin() + AIndex);
    return true;
  });
}

int TtmWorkBookModel::GetSheetIndexOfUID(const QString& AUID) const {
  const TtmrWorkBookData* d = ReadData();
  if (AUID.isEmpty() || !d) return -1;
  return TtmWorkBookDataUtility::IndexOfUID(d->SheetList, AUID);
}

// ---------------------------------------------------------------------------------
// Active sheet

bool TtmWorkBookModel::SetIsActiveSheet(int AIndex, bool AIsActive) {
  if (!FModifyData) return false;
  const auto& list = FModifyData->SheetList;
  if (AIsActive) {
    if (!IsInList(AIndex, list.size())) return false;
    // Switching straight to another sheet: the sheet model must receive it, or its
    // next apply would write the previous sheet over this one.
    if (FIsActiveSheet && AIndex != FActiveSheetIndex) FIsActiveSheet = false;
    FActiveSheetIndex = AIndex;
    FActiveSheetUID = list[std::size_t(AIndex)].Status.UID;
    const bool pushed = SetUpdateData(FModifyData.get());
    FIsActiveSheet = true;
    return pushed;
  }
  if (AIndex != -1 && AIndex != FActiveSheetIndex) return false;
  FActiveSheetIndex = -1;
  FActiveSheetUID.clear();
  FIsActiveSheet = false;
  return true;
}

bool TtmWorkBookModel::GetIsActiveSheet(int AIndex) const {
  return FIsActiveSheet && (AIndex == -1 || AIndex == FActiveSheetIndex);
}

void TtmWorkBookModel::FollowActiveSheet() {
  if (!FModifyData || FActiveSheetIndex == -1 || FActiveSheetUID.isEmpty()) return;
  const int index = TtmWorkBookDataUtility::IndexOfUID(FModifyData->SheetList, FActiveSheetUID);
  if (index >= 0) {
    FActiveSheetIndex = index;
  } else {
    FActiveSheetIndex = -1;
    FActiveSheetUID.clear();
    FIsActiveSheet = false;
  }
}

bool TtmWorkBookModel::ApplySheetData(const TtmrSheetData* AData, bool AIsApply) {
  return EditData([&](TtmrWorkBookData& w) {
    auto& list = w.SheetList;
    // The active sheet is found by its UID: inside a bracket the working list may
    // differ from the committed one the index refers to.
    int index = FActiveSheetIndex;
    if (index != -1 && !FActiveSheetUID.isEmpty())
      index = TtmWorkBookDataUtility::IndexOfUID(list, FActiveSheetUID);
    if (!IsInList(index, list.size())) return false;
    if (AIsApply) {
      if (!AData) return false;
      list[std::size_t(index)] = TtmSheetDataUtility::NewData(*AData);
    }
    return true;
  });
}

// ---------------------------------------------------------------------------------
// Files

bool TtmWorkBookModel::LoadData(const QString& AFilePath) {
  if (!FService) return false;
  return EditData([&](TtmrWorkBookData& w) {
    // Read into a cleared workbook (it keeps the old UID until the file's own status
    // is read), so that a failed load leaves the working copy untouched.
    TtmrWorkBookData loaded = TtmWorkBookDataUtility::NewData();
    TtmWorkBookDataUtility::SetModifyStatusData(w, loaded);
    if (!FService->LoadData(loaded, AFilePath)) return false;
    w = std::move(loaded);
    return true;
  });
}

bool TtmWorkBookModel::SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                                const QString& AHistoryFilePath) {
  if (!FService) return false;
  return EditData([&](TtmrWorkBookData& w) {
    // The service may change the workbook (its save-history entry); only a successful
    // save is taken over.
    TtmrWorkBookData saved = TtmWorkBookDataUtility::NewData(w);
    if (!FService->SaveData(ASaveFilePath, ALoadFilePath, saved)) return false;
    w = std::move(saved);
    if (FHistory) {
      TtmrHistoryData history = FHistory->Data();
      history.Version = w.FileVersion;
      FHistory->SetData(history);
      FHistory->SaveData(AHistoryFilePath);  // the workbook stays saved either way
    }
    return true;
  });
}

bool TtmWorkBookModel::ApplyEUDirectiveECAOption() {
  if (!FSheet || !FService || !FOption) return false;
  const bool isEUDirectiveECA = FOption->GetStatusOptionData().IsEUDirectiveECA;
  return EditData([&](TtmrWorkBookData& w) {
    return FService->ApplyEUDirectiveECAOption(w, isEUDirectiveECA);
  });
}

// ---------------------------------------------------------------------------------
// References

void TtmWorkBookModel::SetSheet(TtmSheetModel* ASheet) {
  FSheet = ASheet;
  if (!ASheet) return;
  ASheet->SetModelEvent(
      [this](const TtmrSheetData* AData, bool AIsApply) { return ApplySheetData(AData, AIsApply); });
  SetUpdateData(FModifyData.get());
}
