#include "viewmodel/sheet/tmSheetBunkerExpenseHandler.h"

#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetHandlerCells.h"
#include "viewmodel/sheet/tmSheetViewDB.h"

namespace {

void FillUnitPrice(TtmrBunkerExpenseUnitPriceViewSet& ASet, const TtmrExpense& AGrade,
                   bool AShown) {
  tmSetAmountCell(ASet.UnitPrice, AGrade.Price.Price, AShown, true);
  tmSetNumberCell(ASet.FIFOUnitPrice, AGrade.Price.FIFO);
  tmSetNumberCell(ASet.AverageUnitPrice, AGrade.Price.Average);
}

void FillFo(TtmrBunkerExpenseFoPriceViewSet& ASet, const TtmrLocation& AValue, bool AUse) {
  tmSetNumberCell(ASet.Ballast, AValue.Ballast);
  tmSetNumberCell(ASet.Laden, AValue.Laden);
  tmSetNumberCell(ASet.Idle, AValue.Idle);
  tmSetNumberCell(ASet.Work, AValue.Work);
  tmSetAmountCell(ASet.Total, AValue.Total, AUse, false);
}

void FillDo(TtmrBunkerExpenseDoPriceViewSet& ASet, const TtmrLocation& AValue, bool AUse) {
  tmSetNumberCell(ASet.Sea, AValue.Sea);
  tmSetNumberCell(ASet.Idle, AValue.Idle);
  tmSetNumberCell(ASet.Work, AValue.Work);
  tmSetAmountCell(ASet.Total, AValue.Total, AUse, false);
}

void FillDetailFo(TtmrBunkerExpenseDetailFOSet& ASet, const TtmrLocation& AValue) {
  ASet.Ballast.SetFloat(AValue.Ballast);
  ASet.Laden.SetFloat(AValue.Laden);
  ASet.Idle.SetFloat(AValue.Idle);
  ASet.Work.SetFloat(AValue.Work);
  ASet.Total.SetFloat(AValue.Total);
}

void FillDetailDo(TtmrBunkerExpenseDetailDOSet& ASet, const TtmrLocation& AValue) {
  ASet.SeaTotal.SetFloat(AValue.Sea);
  ASet.Idle.SetFloat(AValue.Idle);
  ASet.Work.SetFloat(AValue.Work);
  ASet.Total.SetFloat(AValue.Total);
}

}  // namespace

bool TtmSheetBunkerExpenseHandler::IsUnitPriceGiven(bool AExist, double APrice) {
  return AExist || APrice != 0;
}

TtmSheetBunkerExpenseHandler::TtmSheetBunkerExpenseHandler(TtmSheetCustomViewModel* ASheetViewModel,
                                                           TtmSheetViewDB* ASheetViewDB)
    : TtmViewModelHandler(ASheetViewModel),
      FSheetViewModel(ASheetViewModel),
      FSheetViewDB(ASheetViewDB) {}

TtmrBunkerExpenseViewSet TtmSheetBunkerExpenseHandler::DataSet() const {
  TtmrBunkerExpenseViewSet set;
  set.Init();
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  const bool use = model->Data().IsUse;
  const TtmrBunkerExpenseSectionData b = model->BunkerExpenseSectionData();
  FillUnitPrice(set.FoUnitPrice, b.FuelOil, FSheetViewDB->ExistFoUnitPrice() || use);
  FillUnitPrice(set.LsfoUnitPrice, b.LSFuelOil, FSheetViewDB->ExistLsfoUnitPrice() || use);
  FillUnitPrice(set.DoUnitPrice, b.DieselOil, FSheetViewDB->ExistDoUnitPrice() || use);
  FillUnitPrice(set.LsdoUnitPrice, b.LSDieselOil, FSheetViewDB->ExistLsdoUnitPrice() || use);
  FillFo(set.FoConsumption, b.FuelOil.Consumption, use);
  FillFo(set.FoExpense, b.FuelOil.Expense, use);
  FillFo(set.LsfoConsumption, b.LSFuelOil.Consumption, use);
  FillFo(set.LsfoExpense, b.LSFuelOil.Expense, use);
  FillDo(set.DoConsumption, b.DieselOil.Consumption, use);
  FillDo(set.DoExpense, b.DieselOil.Expense, use);
  FillDo(set.LsdoConsumption, b.LSDieselOil.Consumption, use);
  FillDo(set.LsdoExpense, b.LSDieselOil.Expense, use);

  // Time inside emission control areas needs low-sulphur prices. A sheet in
  // use shows 0 in a price cell nobody filled, so the mark asks whether the
  // price was given, not whether the cell is empty.
  if (model->PortSectionData().Total.Duration.ECA.Total > 0) {
    if (!IsUnitPriceGiven(FSheetViewDB->ExistLsfoUnitPrice(), b.LSFuelOil.Price.Price)) {
      set.LsfoUnitPrice.UnitPrice.Effects.Include(TtmeViewEffect::tmeVeInvalid);
    }
    if (!IsUnitPriceGiven(FSheetViewDB->ExistLsdoUnitPrice(), b.LSDieselOil.Price.Price)) {
      set.LsdoUnitPrice.UnitPrice.Effects.Include(TtmeViewEffect::tmeVeInvalid);
    }
  }
  return set;
}

void TtmSheetBunkerExpenseHandler::MissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) const {
  const TtmrBunkerExpenseSectionData b = FSheetViewModel->GetSheetModel()->BunkerExpenseSectionData();
  AIsMissingLsfo = !IsUnitPriceGiven(FSheetViewDB->ExistLsfoUnitPrice(), b.LSFuelOil.Price.Price) &&
                   IsUnitPriceGiven(FSheetViewDB->ExistFoUnitPrice(), b.FuelOil.Price.Price);
  AIsMissingLsdo = !IsUnitPriceGiven(FSheetViewDB->ExistLsdoUnitPrice(), b.LSDieselOil.Price.Price) &&
                   IsUnitPriceGiven(FSheetViewDB->ExistDoUnitPrice(), b.DieselOil.Price.Price);
}

bool TtmSheetBunkerExpenseHandler::FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo) {
  // Asked again here: a price given meanwhile is never overwritten.
  bool isMissingLsfo = false;
  bool isMissingLsdo = false;
  MissingLsUnitPrices(isMissingLsfo, isMissingLsdo);
  isMissingLsfo = isMissingLsfo && AIsMissingLsfo;
  isMissingLsdo = isMissingLsdo && AIsMissingLsdo;
  if (!isMissingLsfo && !isMissingLsdo) return false;
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  TtmrBunkerExpenseSectionData b = model->BunkerExpenseSectionData();
  if (isMissingLsfo) {
    b.LSFuelOil.Price.Price = b.FuelOil.Price.Price;
    FSheetViewDB->SetExistLsfoUnitPrice(true);
  }
  if (isMissingLsdo) {
    b.LSDieselOil.Price.Price = b.DieselOil.Price.Price;
    FSheetViewDB->SetExistLsdoUnitPrice(true);
  }
  model->SetBunkerExpenseSectionData(b);
  return true;
}

void TtmSheetBunkerExpenseHandler::SetDataSet(const TtmrBunkerExpenseViewSet& AValue) {
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  TtmrBunkerExpenseSectionData b = model->BunkerExpenseSectionData();
  struct Grade {
    const TtmrViewSet& Cell;
    TtmrExpense& Target;
    void (TtmSheetViewDB::*SetExist)(bool);
  };
  for (const Grade& g :
       {Grade{AValue.FoUnitPrice.UnitPrice, b.FuelOil, &TtmSheetViewDB::SetExistFoUnitPrice},
        Grade{AValue.LsfoUnitPrice.UnitPrice, b.LSFuelOil,
              &TtmSheetViewDB::SetExistLsfoUnitPrice},
        Grade{AValue.DoUnitPrice.UnitPrice, b.DieselOil, &TtmSheetViewDB::SetExistDoUnitPrice},
        Grade{AValue.LsdoUnitPrice.UnitPrice, b.LSDieselOil,
              &TtmSheetViewDB::SetExistLsdoUnitPrice}}) {
    if (!g.Cell.IsChanged) continue;
    g.Target.Price.Price = g.Cell.GetFloat();
    (FSheetViewDB->*g.SetExist)(!g.Cell.IsEmpty());
  }
  model->SetBunkerExpenseSectionData(b);
}

TtmrBunkerExpenseDetailViewSet TtmSheetBunkerExpenseHandler::DetailViewSet() const {
  TtmrBunkerExpenseDetailViewSet set;
  set.Init();
  const TtmrBunkerExpenseSectionData b = FSheetViewModel->GetSheetModel()->BunkerExpenseSectionData();
  FillDetailFo(set.IFOConsumption, b.FuelOil.Consumption);
  FillDetailFo(set.IFOExpense, b.FuelOil.Expense);
  FillDetailFo(set.LSFOConsumption, b.LSFuelOil.Consumption);
  FillDetailFo(set.LSFOExpense, b.LSFuelOil.Expense);
  FillDetailDo(set.MDOConsumption, b.DieselOil.Consumption);
  FillDetailDo(set.MDOExpense, b.DieselOil.Expense);
  FillDetailDo(set.LSDOConsumption, b.LSDieselOil.Consumption);
  FillDetailDo(set.LSDOExpense, b.LSDieselOil.Expense);
  return set;
}
