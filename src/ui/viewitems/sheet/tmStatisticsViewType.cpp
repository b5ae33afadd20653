/*
 * Resets the statistics view sets and turns them into text, driven by one list of key and cell
 * pairs per record. Init hands its record and list to InitCells, ToString hands them to
 * DescribeCells, and both walk the list in its order. A cell missing from a list is thus neither
 * reset nor described. TtmrBunkerExpenseViewSet has no list, because its members are whole
 * sub-sets: it calls their Init and nests their ToString texts.
 */
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <utility>
#include <vector>

namespace {

// Each record lists its cells once, with their keys, for Init and ToString alike.
using TtmCellEntry = std::pair<const char*, TtmrViewSet*>;

// AList is one of the lambdas below; called with the record, it returns pointers to that record's
// own cells, so Init through them changes the record itself.
template <typename R, typename L>
void InitCells(R& ARecord, L AList) {
  for (const TtmCellEntry& entry : AList(ARecord)) entry.second->Init();
}

// The lists take a non-const record because InitCells has to write through them, so a const record
// must be cast before it can share the same list.
template <typename R, typename L>
QString DescribeCells(const R& ARecord, L AList) {
  auto& record = const_cast<R&>(ARecord);  // the list only reads through the pointers
  return tmDescribeRecord([&](TtmViewTypeDescriptor& d) {
    // Fields reach the descriptor in list order, each under the literal key of its entry, which
    // has to be kept in step with the member name by hand.
    for (const TtmCellEntry& entry : AList(record)) d.Field(entry.first, *entry.second);
  });
}

// The vector is built anew on every call and its pointers refer into r, so it must not outlive the
// record.
auto OperationExpenseCells = [](TtmrOperationExpenseViewSet& r) {
  return std::vector<TtmCellEntry>{
      {"DemDes", &r.DemDes},       {"AddComm", &r.AddComm},
      {"Brokerage", &r.Brokerage}, {"FreightTax", &r.FreightTax},
      {"LinerTerms", &r.LinerTerms}, {"PortCharge", &r.PortCharge},
      {"BunkerExpense", &r.BunkerExpense}, {"CEV", &r.CEV},
      {"ILOHC", &r.ILOHC},         {"BallastBonus", &r.BallastBonus},
      {"RoutingService", &r.RoutingService}, {"Others", &r.Others}};
};

auto BrokerageCells = [](TtmrBrokerageViewSet& r) {
  return std::vector<TtmCellEntry>{{"IsLumpsum", &r.IsLumpsum}, {"Lumpsum", &r.Lumpsum}};
};

auto CEVCells = [](TtmrCEVViewSet& r) {
  return std::vector<TtmCellEntry>{
      {"IsLumpsum", &r.IsLumpsum}, {"Lumpsum", &r.Lumpsum}, {"Calculate", &r.Calculate}};
};

auto UnitPriceCells = [](TtmrBunkerExpenseUnitPriceViewSet& r) {
  return std::vector<TtmCellEntry>{{"UnitPrice", &r.UnitPrice},
                                             {"FIFOUnitPrice", &r.FIFOUnitPrice},
                                             {"AverageUnitPrice", &r.AverageUnitPrice}};
};

// Five cells, with Ballast and Laden where DoPriceCells has the single Sea. Consumption and
// expense sets both use this list, so their texts carry the same keys.
auto FoPriceCells = [](TtmrBunkerExpenseFoPriceViewSet& r) {
  return std::vector<TtmCellEntry>{{"Ballast", &r.Ballast}, {"Laden", &r.Laden},
                                             {"Idle", &r.Idle},       {"Work", &r.Work},
                                             {"Total", &r.Total}};
};

auto DoPriceCells = [](TtmrBunkerExpenseDoPriceViewSet& r) {
  return std::vector<TtmCellEntry>{
      {"Sea", &r.Sea}, {"Idle", &r.Idle}, {"Work", &r.Work}, {"Total", &r.Total}};
};

auto ResultCells = [](TtmrResultViewSet& r) {
  return std::vector<TtmCellEntry>{
      {"HireDay", &r.HireDay},
      {"HireAddComm", &r.HireAddComm},
      {"NetHire", &r.NetHire},
      {"Cbase", &r.Cbase},
      {"TotalRevenue", &r.TotalRevenue},
      {"OperationExpense", &r.OperationExpense},
      {"OperationProfit", &r.OperationProfit},
      {"TotalHire", &r.TotalHire},
      {"TotalExpense", &r.TotalExpense},
      {"ProfitLoss", &r.ProfitLoss},
      {"ProfitRate", &r.ProfitRate},
      {"DailyRevenue", &r.DailyRevenue},
      {"DailyExpense", &r.DailyExpense},
      {"DailyProfitLoss", &r.DailyProfitLoss},
      {"UnitProfit", &r.UnitProfit},
      {"BunkerExpenseRate", &r.BunkerExpenseRate},
      {"PortChargeRate", &r.PortChargeRate},
      {"DemDesRate", &r.DemDesRate},
      {"HireRate", &r.HireRate},
      {"OthersRate", &r.OthersRate}};
};

}  // namespace

void TtmrOperationExpenseViewSet::Init() { InitCells(*this, OperationExpenseCells); }
QString TtmrOperationExpenseViewSet::ToString() const {
  return DescribeCells(*this, OperationExpenseCells);
}

void TtmrBrokerageViewSet::Init() { InitCells(*this, BrokerageCells); }
QString TtmrBrokerageViewSet::ToString() const { return DescribeCells(*this, BrokerageCells); }

void TtmrCEVViewSet::Init() { InitCells(*this, CEVCells); }
QString TtmrCEVViewSet::ToString() const { return DescribeCells(*this, CEVCells); }

void TtmrBunkerExpenseUnitPriceViewSet::Init() { InitCells(*this, UnitPriceCells); }
QString TtmrBunkerExpenseUnitPriceViewSet::ToString() const {
  return DescribeCells(*this, UnitPriceCells);
}

void TtmrBunkerExpenseFoPriceViewSet::Init() { InitCells(*this, FoPriceCells); }
QString TtmrBunkerExpenseFoPriceViewSet::ToString() const {
  return DescribeCells(*this, FoPriceCells);
}

void TtmrBunkerExpenseDoPriceViewSet::Init() { InitCells(*this, DoPriceCells); }
QString TtmrBunkerExpenseDoPriceViewSet::ToString() const {
  return DescribeCells(*this, DoPriceCells);
}

// Each sub-set resets its own cells: 4 unit price sets of 3, 4 Fo sets of 5 and 4 Do sets of 4, 48
// cells in all. A new sub-set must be added both here and in ToString.
void TtmrBunkerExpenseViewSet::Init() {
  FoUnitPrice.Init();
  LsfoUnitPrice.Init();
  DoUnitPrice.Init();
  LsdoUnitPrice.Init();
  FoConsumption.Init();
  FoExpense.Init();
  LsfoConsumption.Init();
  LsfoExpense.Init();
  DoConsumption.Init();
  DoExpense.Init();
  LsdoConsumption.Init();
  LsdoExpense.Init();
}

QString TtmrBunkerExpenseViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    // A sub-set is not a cell, so its finished text goes in through Nested. The outer key is what
    // tells apart sets with the same inner keys, such as FoConsumption and FoExpense.
    d.Nested("FoUnitPrice", FoUnitPrice.ToString());
    d.Nested("FoConsumption", FoConsumption.ToString());
    d.Nested("FoExpense", FoExpense.ToString());
    d.Nested("LsfoUnitPrice", LsfoUnitPrice.ToString());
    d.Nested("LsfoConsumption", LsfoConsumption.ToString());
    d.Nested("LsfoExpense", LsfoExpense.ToString());
    d.Nested("DoUnitPrice", DoUnitPrice.ToString());
    d.Nested("DoConsumption", DoConsumption.ToString());
    d.Nested("DoExpense", DoExpense.ToString());
    d.Nested("LsdoUnitPrice", LsdoUnitPrice.ToString());
    d.Nested("LsdoConsumption", LsdoConsumption.ToString());
    d.Nested("LsdoExpense", LsdoExpense.ToString());
  });
}

void TtmrResultViewSet::Init() { InitCells(*this, ResultCells); }
QString TtmrResultViewSet::ToString() const { return DescribeCells(*this, ResultCells); }
