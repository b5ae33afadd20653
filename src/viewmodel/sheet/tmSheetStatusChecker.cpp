/*
 * Decides whether the sheet can be worked on and whether anything has been entered in it. IsValid
 * tests the attached models, and the emptiness tests then compare each section either with a
 * freshly made one or field by field with zero and empty text. Cargo rows are judged by the cargo
 * handler and valid ports are counted by the port handler; the other sections come straight from
 * the sheet model. Those reads do not test the model for null, so IsValid has to succeed first.
 */
#include "viewmodel/sheet/tmSheetStatusChecker.h"

#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModel.h"

namespace {

bool IsEmptyBunker(const TtmrBunker& ABunker) {
  // Exact comparison with 0 is meant here: even a consumption of 0.01 makes the bunker, and with
  // it the vessel section, count as filled.
  return ABunker.BunkerType == 0 && ABunker.Idle == 0 && ABunker.Work == 0 &&
         ABunker.Sea() == 0 && ABunker.Laden == 0;
}

bool IsEmptyBunkerSet(const TtmrBunkerSet& ASet) {
  return IsEmptyBunker(ASet.FuelOil) && IsEmptyBunker(ASet.DieselOil) &&
         IsEmptyBunker(ASet.LSFuelOil) && IsEmptyBunker(ASet.LSDieselOil);
}

bool IsEmptySpeed(const TtmrSpeed& ASpeed) { return ASpeed.Ballast == 0 && ASpeed.Laden == 0; }

}  // namespace

TtmSheetStatusChecker::TtmSheetStatusChecker(TtmSheetCustomViewModel* ASheetViewModel,
                                             TtmSheetPortRotationHandler* APortHandler,
                                             TtmSheetCargoHandler* ACargoHandler)
    : TtmViewModelHandler(ASheetViewModel), FSheetViewModel(ASheetViewModel),
      FCargoHandler(ACargoHandler), FPortHandler(APortHandler) {}

bool TtmSheetStatusChecker::IsValid(bool AIsSetError) const {
  const char* missing = nullptr;
  // The workbook is tested first and the sheet model only if the workbook is there, so one call
  // reports at most one missing model.
  if (!FSheetViewModel->GetWorkbookViewModel()) {
    missing = "WorkbookViewModel is not attached.";
  } else if (!FSheetViewModel->GetSheetModel()) {
    missing = "SheetModel is not attached.";
  }
  if (!missing) return true;
  // Without AIsSetError the answer is the same, but the global error is left untouched, which
  // suits callers that only want to ask.
  if (AIsSetError) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal,
                         QString::fromLatin1(missing));
  }
  return false;
}

bool TtmSheetStatusChecker::IsEnoughPortForGetDistance() const {
  return FPortHandler->GetValidPortCount() > 1;
}

bool TtmSheetStatusChecker::IsEmpty() const {
  return IsEmptyResultSection() && IsEmptyVesselSection() && IsEmptyCargoSection() &&
         IsEmptyPortSection() && IsEmptyOperationExpenseSection() &&
         IsEmptyBunkerExpenseSection();
}

bool TtmSheetStatusChecker::IsEmptyResultSection() const {
  // The reference is a new section's data, not plain zeros, so defaults set by NewData do not
  // count as input.
  return TtmResultSectionDataUtility::IsEqualData(
      FSheetViewModel->GetSheetModel()->ResultSectionData(),
      TtmResultSectionDataUtility::NewData(), false);
}

bool TtmSheetStatusChecker::IsEmptyVesselSection() const {
  const TtmrVesselSectionData vessel = FSheetViewModel->GetSheetModel()->VesselSectionData();
  // A default-constructed vessel type stands for no choice. Both speed sets and both bunker sets
  // must be blank, so a single figure under Economic is enough to make the section non-empty.
  return vessel.MV.isEmpty() && vessel.VesselType == TtmeVesselType{} && vessel.DWT == 0 &&
         vessel.Draft.Value == 0 && IsEmptySpeed(vessel.Speed.Full) &&
         IsEmptySpeed(vessel.Speed.Economic) && IsEmptyBunkerSet(vessel.Bunker.Full) &&
         IsEmptyBunkerSet(vessel.Bunker.Economic);
}

bool TtmSheetStatusChecker::IsEmptyCargoSection() const {
  // With no cargo rows the loop does not run and the section counts as empty.
  for (int i = 0; i < FCargoHandler->ItemCount(); ++i) {
    if (!FCargoHandler->IsEmptyCargo(i)) return false;
  }
  return true;
}

bool TtmSheetStatusChecker::IsEmptyPortSection() const {
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  for (int i = 0; i < model->PortItemListCount(); ++i) {
    if (!model->GetPortItemData(i).Port.Name.isEmpty()) return false;
  }
  return true;
}

bool TtmSheetStatusChecker::IsEmptyOperationExpenseSection() const {
  // The section getter leaves the sub-records out; brokerage and C/E/V come through
  // their own getters. The other-expense lines are kept by their tool model; their
  // total reaches the section's Other amount.
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  // This is a local copy, so filling in the sub-records and clearing flags below changes nothing
  // in the model.
  TtmrOperationExpenseSectionData section = model->OperationExpenseSectionData();
  section.BrokerageData = model->OperationExpenseSectionBrokerageData();
  section.CEVData = model->OperationExpenseSectionCEVData();
  // A lump sum of 0 is what a new sheet starts with (C/E/V): it enters nothing.
  for (TtmrLumpSum* lumpSum : {&section.BrokerageData.LumpSum, &section.CEVData.LumpSum}) {
    // Only the flag of a zero amount is dropped before comparing. A lump sum of 500 keeps its flag
    // and its value, so it still differs from a new section.
    if (lumpSum->Value == 0) lumpSum->IsLumpSum = false;
  }
  return TtmOperationExpenseSectionDataUtility::IsEqualData(
      section, TtmOperationExpenseSectionDataUtility::NewData(), false);
}

bool TtmSheetStatusChecker::IsEmptyBunkerExpenseSection() const {
  return TtmBunkerExpenseSectionDataUtility::IsEqualData(
      FSheetViewModel->GetSheetModel()->BunkerExpenseSectionData(),
      TtmBunkerExpenseSectionDataUtility::NewData(), false);
}
