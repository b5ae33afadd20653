#include "viewmodel/sheet/tmSheetOperationExpenseHandler.h"

#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetHandlerCells.h"
#include "viewmodel/sheet/tmSheetViewDB.h"

TtmSheetOperationExpenseHandler::TtmSheetOperationExpenseHandler(
    TtmSheetCustomViewModel* ASheetViewModel, TtmSheetViewDB* ASheetViewDB)
    : TtmViewModelHandler(ASheetViewModel),
      FSheetViewModel(ASheetViewModel),
      FSheetViewDB(ASheetViewDB) {}

TtmrOperationExpenseViewSet TtmSheetOperationExpenseHandler::DataSet() const {
  TtmrOperationExpenseViewSet set;
  set.Init();
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  const bool use = model->Data().IsUse;
  const TtmrOperationExpenseSectionData o = model->OperationExpenseSectionData();
  tmSetAmountCell(set.DemDes, o.LayTimeMoney, use, false);
  tmSetAmountCell(set.AddComm, o.Address, use, false);
  tmSetAmountCell(set.Brokerage, o.Brokerage, use, false);
  tmSetAmountCell(set.FreightTax, o.Tax, use, false);
  tmSetAmountCell(set.LinerTerms, o.Term, use, false);
  tmSetAmountCell(set.PortCharge, o.Charge, use, false);
  tmSetAmountCell(set.BunkerExpense, o.Bunker, use, false);
  tmSetAmountCell(set.CEV, o.CEV, FSheetViewDB->ExistCEV() || use, true);
  tmSetAmountCell(set.ILOHC, o.ILOHC, FSheetViewDB->ExistILOHC() || use, true);
  tmSetAmountCell(set.BallastBonus, o.Ballast, FSheetViewDB->ExistBallastBonus() || use, true);
  tmSetAmountCell(set.RoutingService, o.Service, FSheetViewDB->ExistRoutingService() || use, true);
  tmSetAmountCell(set.Others, o.Other, FSheetViewDB->ExistOthers() || use, true);
  return set;
}

void TtmSheetOperationExpenseHandler::SetDataSet(const TtmrOperationExpenseViewSet& AValue) {
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  TtmrOperationExpenseSectionData o = model->OperationExpenseSectionData();
  if (AValue.CEV.IsChanged) {
    TtmrCEVData cev = model->OperationExpenseSectionCEVData();
    cev.LumpSum.IsLumpSum = true;
    cev.LumpSum.Value = AValue.CEV.GetFloat();
    model->SetOperationExpenseSectionCEVData(cev);
    FSheetViewDB->SetExistCEV(!AValue.CEV.IsEmpty());
  }
  struct Editable {
    const TtmrViewSet& Cell;
    double& Target;
    void (TtmSheetViewDB::*SetExist)(bool);
  };
  for (const Editable& e : {Editable{AValue.ILOHC, o.ILOHC, &TtmSheetViewDB::SetExistILOHC},
                            Editable{AValue.BallastBonus, o.Ballast,
                                     &TtmSheetViewDB::SetExistBallastBonus},
                            Editable{AValue.RoutingService, o.Service,
                                     &TtmSheetViewDB::SetExistRoutingService},
                            Editable{AValue.Others, o.Other, &TtmSheetViewDB::SetExistOthers}}) {
    if (!e.Cell.IsChanged) continue;
    e.Target = e.Cell.GetFloat();
    (FSheetViewDB->*e.SetExist)(!e.Cell.IsEmpty());
  }
  // The section's sub-records (the C/E/V written above included) stay as they are.
  TtmrOperationExpenseSectionData current = model->OperationExpenseSectionData();
  o.CEVData = current.CEVData;
  o.BrokerageData = current.BrokerageData;
  o.OtherExpenseData = current.OtherExpenseData;
  model->SetOperationExpenseSectionData(o);
}
