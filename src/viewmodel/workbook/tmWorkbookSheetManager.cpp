#include "viewmodel/workbook/tmWorkbookSheetManager.h"

#include "common/runtime/tmError.h"
#include "common/text/tmUtils.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmWorkBookModel.h"
#include "viewmodel/tmViewModel.h"

#include <QRegularExpression>

namespace {

void SetFailure(TtmeErrorCode ACode, const QString& AText) {
  GlobalError.SetErrorIfNone(ACode, TtmeErrorLevel::tmeElError, AText);
}

}  // namespace

bool TtmWorkbookSheetManager::IsValidSheetIndex(int AIndex, bool AIsSetError) {
  const bool valid = TtmUtils::IsAvailableIndex(AIndex, GetSheetCount(), false);
  if (!valid && AIsSetError) {
    GlobalError.SetError(TtmeErrorCode::tmeEcIndexOutOfBound, TtmeErrorLevel::tmeElError,
                         QStringLiteral("Sheet Index is out of bound in model."));
  }
  return valid;
}

int TtmWorkbookSheetManager::GetSheetCount() const {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  return model ? model->SheetListCount() : 0;
}

bool TtmWorkbookSheetManager::NameSheet(int AIndex) {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  TtmrSheetData sheet = model->GetSheetData(AIndex);
  sheet.Voyage = QStringLiteral("voyage%1").arg(FSheetSequence);
  if (!model->SetSheetData(AIndex, sheet)) return false;
  ++FSheetSequence;
  return true;
}

bool TtmWorkbookSheetManager::AddSheet() {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  const bool result = model->AddSheetData() && NameSheet(model->LastSheetIndex());
  if (!result) SetFailure(TtmeErrorCode::tmeEcSystemError, QStringLiteral("Failed to add sheet data."));
  return result;
}

bool TtmWorkbookSheetManager::InsertSheet(int AIndex) {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  const bool result = model->InsertSheetData(AIndex) && NameSheet(AIndex);
  if (!result) {
    SetFailure(TtmeErrorCode::tmeEcSystemError, QStringLiteral("Failed to insert sheet data."));
    return false;
  }
  // The active sheet keeps its place in the list.
  if (FActiveSheetIndex >= AIndex) ++FActiveSheetIndex;
  return true;
}

bool TtmWorkbookSheetManager::DeleteSheet(int AIndex) {
  bool result = IsValidSheetIndex(AIndex, true);
  if (result) {
    TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
    const int active = FActiveSheetIndex;
    result = model->DeleteSheetData(AIndex);
    if (result) {
      if (active == AIndex) {
        FActiveSheetIndex = -1;
      } else if (active > AIndex) {
        FActiveSheetIndex = active - 1;  // the active sheet moved up by one
      }
      CalculateSheetSequence();
    }
  }
  if (!result) SetFailure(TtmeErrorCode::tmeEcSystemError, QStringLiteral("Failed to delete sheet data."));
  return result;
}

bool TtmWorkbookSheetManager::CopySheet(int ASrcIndex, int ATgtIndex) {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  const bool result =
      IsValidSheetIndex(ASrcIndex, true) && model->CopySheetData(ASrcIndex) && NameSheet(ATgtIndex);
  if (!result) {
    SetFailure(TtmeErrorCode::tmeEcSystemError, QStringLiteral("Failed to copy sheet data."));
    return false;
  }
  if (FActiveSheetIndex > ASrcIndex) ++FActiveSheetIndex;  // the copy lands after the source
  return true;
}

bool TtmWorkbookSheetManager::MoveSheet(int AIndex1, int AIndex2) {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  const bool result = IsValidSheetIndex(AIndex1, true) && IsValidSheetIndex(AIndex2, true) &&
                      model->MoveSheetData(AIndex1, AIndex2);
  if (!result) {
    SetFailure(TtmeErrorCode::tmeEcUnknown, QStringLiteral("Failed to move sheet data."));
    return false;
  }
  // The active index follows its sheet: the moved sheet goes to AIndex2, the
  // sheets between shift by one towards AIndex1.
  if (FActiveSheetIndex == AIndex1) {
    FActiveSheetIndex = AIndex2;
  } else if (AIndex1 < AIndex2 && FActiveSheetIndex > AIndex1 && FActiveSheetIndex <= AIndex2) {
    --FActiveSheetIndex;
  } else if (AIndex2 < AIndex1 && FActiveSheetIndex >= AIndex2 && FActiveSheetIndex < AIndex1) {
    ++FActiveSheetIndex;
  }
  return true;
}

void TtmWorkbookSheetManager::SetActiveSheetIndex(int AValue) {
  if (IsValidSheetIndex(AValue, true)) FActiveSheetIndex = AValue;
}

TtmrSheetViewSet TtmWorkbookSheetManager::GetSheetData(int AIndex) {
  TtmrSheetViewSet set;
  set.Init();
  if (IsValidSheetIndex(AIndex, false)) {
    const TtmrSheetData sheet = FViewModel->GetWorkbookModel()->GetSheetData(AIndex);
    set.ItemUID.SetItemUID(sheet.Status.UID);
    set.VoyageName.SetString(sheet.Voyage);
    set.Remark.SetString(sheet.Remark);
  }
  return set;
}

void TtmWorkbookSheetManager::CalculateSheetSequence() {
  static const QRegularExpression pattern(QStringLiteral("voyage\\d+"),
                                          QRegularExpression::CaseInsensitiveOption);
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  TtmProgress* progress = FViewModel->GetProgressComponent();
  int highest = 0;
  const int count = model ? model->SheetListCount() : 0;
  for (int i = 0; i < count; ++i) {
    const QString name = model->GetSheetData(i).Voyage.trimmed();
    if (pattern.match(name).hasMatch()) {
      // The text after "voyage": "age3" of "My voyage3" is no number.
      bool ok = false;
      const int number = name.mid(6).trimmed().toInt(&ok);
      if (ok && number > highest) highest = number;
    }
    if (progress) progress->IncreaseProgress();
  }
  FSheetSequence = highest + 1;
}
