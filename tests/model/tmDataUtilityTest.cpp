/*
 * Pins down how the data records are created, copied, cleared, compared, searched and disposed of
 * through their utility classes. Most tests start from a new or fully populated sheet, apply one
 * operation, and compare the result with the source by value and by status UID. The UIDs carry the
 * identity of a record: copying and clearing keep them, creating makes fresh ones, and disposing
 * removes them. Two kinds of reference need special care, namely the owned route object of a port
 * section and the search lists that point into other lists. The route test swaps a global factory
 * and must put it back.
 */
#include "model/tmDataUtility.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QSet>

namespace {

using State = TtmeStateType;

// Every status UID of a sheet, in a fixed walk order.
QStringList SheetUIDs(const TtmrSheetData& s) {
  // These 14 UIDs exist in a sheet without items: the sheet, ten sections and the three parts of
  // the operation expenses. They stand before the item UIDs because the clearing test compares
  // against the first 14 of a populated sheet. ResultPlusData has no entry here.
  QStringList uids{s.Status.UID,
                   s.VesselSectionData.Status.UID,
                   s.CargoSectionData.Status.UID,
                   s.PortSectionData.Status.UID,
                   s.OperationExpenseSectionData.Status.UID,
                   s.OperationExpenseSectionData.BrokerageData.Status.UID,
                   s.OperationExpenseSectionData.CEVData.Status.UID,
                   s.OperationExpenseSectionData.OtherExpenseData.Status.UID,
                   s.BunkerExpenseSectionData.Status.UID,
                   s.ResultSectionData.Status.UID,
                   s.BunkerPriceSectionData.Status.UID,
                   s.LoadableQuantityData.Status.UID,
                   s.NavigationData.Status.UID,
                   s.PropertyData.Status.UID};
  for (const auto& item : s.CargoSectionData.List) {
    uids << item.Status.UID << item.LinerTermData.Status.UID;
  }
  // Each port call adds three UIDs of its own, followed by one for each of its port charges.
  for (const auto& item : s.PortSectionData.List) {
    uids << item.Status.UID << item.LayTimeData.Status.UID << item.PortChargeData.Status.UID;
    for (const auto& charge : item.PortChargeData.List) uids << charge.Status.UID;
  }
  for (const auto& item : s.OperationExpenseSectionData.OtherExpenseData.List) {
    uids << item.Status.UID;
  }
  return uids;
}

// A sheet with every section filled and every item kind present.
TtmrSheetData PopulatedSheet() {
  // Starting from NewData gives the sheet and its sections their status blocks and creates the
  // route object used further down.
  TtmrSheetData s = TtmSheetDataUtility::NewData();
  s.Voyage = "Voyage 7";
  s.ViewProperty = "<view/>";
  s.IsSync = true;
  s.Quantity = {52000, 66};
  s.ModifyState = {true, 45600.5};
  s.RouteType = TtmeRouteType::tmeRtJWLA016;
  s.ECA = {true, false, true};
  s.Remark = "remark";
  s.Bunker = {true, true, false, true};
  s.MV = "OCEAN STAR";
  s.IsUse = true;

  auto& v = s.VesselSectionData;
  v.ID = 42;
  v.MV = "OCEAN STAR";
  v.VesselType = TtmeVesselType::tmeVtTCT;
  v.DWT = 58000;
  v.Draft = {12.8, 18};
  v.SpeedType = TtmeSpeedType::tmeStEconomic;
  v.Speed.Full = {14.5, 13.5};
  v.Bunker.Economic.FuelOil = {6, 2.5, 4.0, 28.0, 31.0};

  auto& c = s.CargoSectionData;
  // NewItemList supplies items that already have distinct UIDs, on which the uniqueness check
  // relies.
  c.List = TtmCargoSectionDataUtility::NewItemList(2);
  c.List[0].Account = "Charterer A";
  c.List[0].LoadingPort = {"LINK-1", "RICHARDS BAY", -28.8, 32.1, 0.0833};
  c.List[0].Quantity = {50000, 66};
  c.List[0].Freight = 18.75;
  c.List[0].LinerTermData.LumpSum = {true, 12000};
  c.List[1].Name = "Coal";
  c.Total.Revenue = 937500;
  c.Thumb = {"Charterer A", "Coal", 50000};

  auto& p = s.PortSectionData;
  p.List = TtmPortSectionDataUtility::NewItemList(3);
  p.List[0].PortType = TtmePortType::tmePtBallast;
  p.List[1].PortType = TtmePortType::tmePtLoading;
  p.List[1].Port.UID = "LINK-1";
  // The port call refers to its cargo by UID, so this link holds in a copy only because copying
  // keeps the UIDs.
  p.List[1].CargoUID = c.List[0].Status.UID;
  p.List[1].LayTimeData.Charter.Demurrage = 15000;
  p.List[1].LayTimeData.LayTimeCalculator.HoliDay.Factor = 1.25;
  p.List[1].PortChargeData.List = TtmItemListUtility::NewItemList(2);
  p.List[1].PortChargeData.List[0].Name = "Pilotage";
  p.List[1].PortChargeData.List[1].Cost = 3500;
  p.List[2].PortType = TtmePortType::tmePtDischarging;
  p.List[2].Distance.Total = {4200, 4250};
  p.List[2].Supply.FuelOil = {500, 610, 305000};
  p.Option.PassCanal.IsSuez = true;
  p.Total.WayPoint = "wp";
  // The route is a separate object behind a handle, so it is filled through its setters. An empty
  // handle could not be used like this.
  p.Distance->SetText("<RDML/>");
  p.Distance->SetDistanceType(TtmeDistanceType::tmeDtCommunicateDistance);

  auto& o = s.OperationExpenseSectionData;
  o.BrokerageData.LumpSum = {true, 2500};
  o.CEVData.Calculate = 1200;
  o.OtherExpenseData.List = TtmItemListUtility::NewItemList(2);
  o.OtherExpenseData.List[0].Name = "Insurance";
  o.OtherExpenseData.List[0].Cost = 800;
  o.OtherExpenseData.Total = 800;
  o.Charge = 3500;

  s.BunkerExpenseSectionData.FuelOil.Price.Price = 610;
  s.BunkerExpenseSectionData.Total = 120000;
  s.ResultSectionData.Hire = {12000, 0.0375, 11550, 231000};
  s.ResultSectionData.Daily.Profit = 900;
  s.BunkerPriceSectionData.PriceType = TtmePriceType::tmePtFIFO;
  s.BunkerPriceSectionData.Start.DieselOil = {80, 900, 72000};
  s.ResultPlusData.General.ProfitRate = 0.12;
  s.ResultPlusData.ExpenseRate.Bunker = 0.4;
  s.LoadableQuantityData.QuantityType = TtmeQuantityType::tmeQtMT;
  s.LoadableQuantityData.MT.Loading.TPU = {62.5, 257};
  // The whole record is assigned at once, so its present Status is passed back in; otherwise the
  // section would lose its UID.
  s.NavigationData = {s.NavigationData.Status, TtmeNavigationType::tmeNtRhumbLine, 100};
  s.PropertyData.Author = "Kim";
  return s;
}

// Makes a new UID on each call, so assigning the result to a record replaces its identity as well
// as its state. The fixed creator and creation time let a test see whether they survive an
// operation.
TtmrStatus StatusIn(State state) {
  TtmrStatus status = tmDataUtility::NewStatus();
  status.StateType = state;
  status.Create.User = "creator";
  status.Create.Time = 45000.25;
  return status;
}

TEST(RecordTree, APopulatedSheetDeepCopiesWithEveryUIDKept) {
  const TtmrSheetData source = PopulatedSheet();
  TtmrSheetData copy = TtmSheetDataUtility::NewData(source);

  // Compared as a whole first; the UID lists are then compared separately, in walk order.
  EXPECT_EQ(copy, source);
  const QStringList uids = SheetUIDs(source);
  EXPECT_EQ(SheetUIDs(copy), uids);
  // 14 fixed UIDs, 2 cargoes with 2 each, 3 port calls with 3 each, 2 port charges and 2 other
  // expenses: 31 in all.
  EXPECT_EQ(uids.size(), 14 + 2 * 2 + 3 * 3 + 2 + 2);
  EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), uids.size());  // all distinct

  // The copy owns its parts: changing them leaves the source alone.
  copy.PortSectionData.List[1].PortChargeData.List[0].Name = "Changed";
  copy.CargoSectionData.List[0].LinerTermData.LumpSum.Value = 1;
  copy.OperationExpenseSectionData.OtherExpenseData.List.clear();
  copy.PortSectionData.Distance->SetText("<other/>");
  EXPECT_EQ(source.PortSectionData.List[1].PortChargeData.List[0].Name, "Pilotage");
  EXPECT_EQ(source.CargoSectionData.List[0].LinerTermData.LumpSum.Value, 12000);
  EXPECT_EQ(source.OperationExpenseSectionData.OtherExpenseData.List.size(), 2u);
  EXPECT_EQ(source.PortSectionData.Distance->GetText(), "<RDML/>");
  // Two handles with equal content would pass a comparison by value, so the raw pointers are
  // compared to show that the copy has a route object of its own.
  EXPECT_NE(copy.PortSectionData.Distance.get(), source.PortSectionData.Distance.get());
  EXPECT_NE(copy, source);

  // A workbook copy keeps the sheets' UIDs too.
  TtmrWorkBookData book = TtmWorkBookDataUtility::NewData(0, 1);
  book.SheetList = {source, PopulatedSheet()};
  const TtmrWorkBookData bookCopy = TtmWorkBookDataUtility::NewData(book);
  EXPECT_EQ(bookCopy, book);
  EXPECT_EQ(SheetUIDs(bookCopy.SheetList[1]), SheetUIDs(book.SheetList[1]));
}

TEST(RecordTree, ANewSheetHasElevenSectionsWithFreshUIDs) {
  // Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12, without braces.
  const QRegularExpression uidForm("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
  const TtmrSheetData a = TtmSheetDataUtility::NewData();
  const TtmrSheetData b = TtmSheetDataUtility::NewData();
  const QStringList uidsA = SheetUIDs(a);
  const QStringList uidsB = SheetUIDs(b);
  // A new sheet has no items, so the walk yields just the 14 fixed UIDs.
  ASSERT_EQ(uidsA.size(), 14);
  for (const QString& uid : uidsA + uidsB) EXPECT_TRUE(uidForm.match(uid).hasMatch()) << uid.toStdString();
  QStringList all = uidsA + uidsB;
  // Two sheets of 14 UIDs each, without one shared between them.
  EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 28);

  EXPECT_EQ(a.Status.StateType, State::tmeStInsert);
  EXPECT_EQ(a.CargoSectionData.Status.StateType, State::tmeStInsert);
  EXPECT_GT(a.Status.Create.Time, 0.0);
  // Creation stamps both logs with the same time and leaves the user empty.
  EXPECT_EQ(a.Status.Create.Time, a.Status.Modify.Time);
  EXPECT_TRUE(a.Status.Create.User.isEmpty());
  EXPECT_TRUE(a.CargoSectionData.List.empty());
  // The route object is there from the start, merely empty, so code working on a new section can
  // use it at once.
  ASSERT_TRUE(a.PortSectionData.Distance);
  EXPECT_TRUE(a.PortSectionData.Distance->GetText().isEmpty());
  EXPECT_EQ(a.PortSectionData.Distance->GetDistanceType(), TtmeDistanceType::tmeDtDefaultDistance);
  EXPECT_EQ(a.ResultPlusData, TtmrResultPlusData{});
}

// The sheet record without its sections: what models hand out and take back when
// asked for the sheet itself. The eleven sections are listed here by hand, so that the
// helpers cannot skip or mix one up unnoticed.
TEST(RecordTree, TheSheetWithoutItsSectionsLeavesAndKeepsAllEleven) {
  const TtmrSheetData source = PopulatedSheet();

  TtmrSheetData expectedOut = source;
  // An empty record differs from a new one: it has no UID either. The sheet's own status block is
  // not reset here, so it is expected to go out with the copy.
  expectedOut.VesselSectionData = {};
  expectedOut.CargoSectionData = {};
  expectedOut.PortSectionData = {};
  expectedOut.OperationExpenseSectionData = {};
  expectedOut.BunkerExpenseSectionData = {};
  expectedOut.ResultSectionData = {};
  expectedOut.BunkerPriceSectionData = {};
  expectedOut.ResultPlusData = {};
  expectedOut.LoadableQuantityData = {};
  expectedOut.NavigationData = {};
  expectedOut.PropertyData = {};
  EXPECT_EQ(TtmSheetDataUtility::CopyWithoutSections(source), expectedOut);

  // Writing a sheet record over a stored one takes its own fields only; the stored
  // sections and status block stay.
  TtmrSheetData given = TtmSheetDataUtility::NewData();
  // The section values set below are bait: they must not reach the stored sheet.
  given.Voyage = "Voyage 8";
  given.MV = "SEA BREEZE";
  given.Quantity = {30000, 5};
  given.VesselSectionData.MV = "NOT TAKEN";
  given.ResultPlusData.General.UnitProfit = 99;
  TtmrSheetData stored = source;
  TtmSheetDataUtility::WriteWithoutSections(stored, given);

  // The sheet's fourteen own fields, listed by hand: everything else stays the source's.
  TtmrSheetData expectedIn = source;
  // The write replaces and does not merge. Remark, for instance, was never set on the given sheet,
  // so the stored text gives way to whatever NewData put there. A new own field of the sheet needs
  // a line here as well.
  expectedIn.ViewProperty = given.ViewProperty;
  expectedIn.Voyage = given.Voyage;
  expectedIn.IsSync = given.IsSync;
  expectedIn.Quantity = given.Quantity;
  expectedIn.ModifyState = given.ModifyState;
  expectedIn.RouteType = given.RouteType;
  expectedIn.ECA = given.ECA;
  expectedIn.IsSyncState = given.IsSyncState;
  expectedIn.Remark = given.Remark;
  expectedIn.Bunker = given.Bunker;
  expectedIn.MV = given.MV;
  expectedIn.Department = given.Department;
  expectedIn.Name = given.Name;
  expectedIn.IsUse = given.IsUse;
  EXPECT_EQ(stored, expectedIn);
  EXPECT_EQ(stored.Voyage, "Voyage 8");
  EXPECT_EQ(stored.VesselSectionData.MV, "OCEAN STAR");
  // The given sheet has UIDs of its own, so this would fail if a status block had been taken along
  // with the fields.
  EXPECT_EQ(SheetUIDs(stored), SheetUIDs(source));

  // The walk visits each of the eleven sections once, pairing like with like.
  int visits = 0;
  int paired = 0;
  TtmrSheetData a = PopulatedSheet();
  TtmrSheetData b = a;
  TtmSheetDataUtility::ForEachSection(
      [&](auto& AFirst, auto& ASecond) {
        ++visits;
        // Different addresses show that the two arguments are not the same object, and equal
        // content shows that they are matching sections, as b is a copy of a.
        if (&AFirst != &ASecond && AFirst == ASecond) ++paired;
      },
      a, b);
  EXPECT_EQ(visits, 11);
  EXPECT_EQ(paired, 11);
}

TEST(RecordTree, ClearingKeepsTheUIDAndFollowsTheStateRule) {
  // Update and Delete both end as Update; the other three states end as Insert. A record marked
  // for deletion therefore comes back as a changed one when it is cleared.
  const struct {
    State before;
    State after;
  } cases[] = {{State::tmeStDefaultState, State::tmeStInsert},
               {State::tmeStInsert, State::tmeStInsert},
               {State::tmeStUpdate, State::tmeStUpdate},
               {State::tmeStDelete, State::tmeStUpdate},
               {State::tmeStEmpty, State::tmeStInsert}};
  for (const auto& c : cases) {
    TtmrCargoItemData item = TtmCargoItemDataUtility::NewData();
    item.Status = StatusIn(c.before);
    item.LinerTermData.Status = StatusIn(c.before);
    item.Account = "Charterer";
    item.Freight = 20;
    // Taken after the statuses are assigned, since StatusIn brings a new UID and that is the one
    // that has to survive.
    const TtmrCargoItemData before = item;

    TtmCargoItemDataUtility::ClearData(item);
    EXPECT_EQ(item.Status.StateType, c.after) << int(c.before);
    EXPECT_EQ(item.Status.UID, before.Status.UID);
    EXPECT_EQ(item.Status.Create, before.Status.Create);
    // Clearing stamps the present time, which lies well after the fixed creation time of 45000.25.
    EXPECT_GT(item.Status.Modify.Time, before.Status.Create.Time);
    // The embedded liner terms follow the rule by themselves: own UID kept, own state changed.
    EXPECT_EQ(item.LinerTermData.Status.UID, before.LinerTermData.Status.UID);
    EXPECT_EQ(item.LinerTermData.Status.StateType, c.after);
    EXPECT_TRUE(item.Account.isEmpty());
    EXPECT_EQ(item.Freight, 0.0);
  }

  // A port item in state Delete: cleared, state Update, UIDs of its embedded parts kept,
  // its charge items gone.
  TtmrPortItemData port = TtmPortItemDataUtility::NewData(3);
  port.Status = StatusIn(State::tmeStDelete);
  port.Charge = 99;
  const TtmrPortItemData portBefore = port;
  TtmPortItemDataUtility::ClearData(port);
  EXPECT_EQ(port.Status.StateType, State::tmeStUpdate);
  EXPECT_EQ(port.Status.UID, portBefore.Status.UID);
  EXPECT_EQ(port.LayTimeData.Status.UID, portBefore.LayTimeData.Status.UID);
  EXPECT_EQ(port.PortChargeData.Status.UID, portBefore.PortChargeData.Status.UID);
  EXPECT_TRUE(port.PortChargeData.List.empty());
  EXPECT_EQ(port.Charge, 0.0);

  // A cleared sheet keeps the UIDs of the sheet and of its sections, not the items.
  TtmrSheetData sheet = PopulatedSheet();
  const QStringList uids = SheetUIDs(sheet);
  TtmSheetDataUtility::ClearData(sheet);
  // Of the 31 UIDs the first 14 remain, in the same order; those of the cargoes, port calls,
  // charges and expenses are gone with their items.
  EXPECT_EQ(SheetUIDs(sheet), uids.mid(0, 14));
  EXPECT_TRUE(sheet.Voyage.isEmpty());
  // Clearing empties the route object but does not remove it, which is why it can still be
  // dereferenced.
  EXPECT_TRUE(sheet.PortSectionData.Distance->GetText().isEmpty());

  // Flat records and the other-expense record follow the same rule.
  TtmrItemData cost = TtmItemDataUtility::NewData();
  cost.Status = StatusIn(State::tmeStUpdate);
  cost.Cost = 5;
  const QString costUID = cost.Status.UID;
  TtmItemDataUtility::ClearData(cost);
  EXPECT_EQ(cost.Status.UID, costUID);
  EXPECT_EQ(cost.Status.StateType, State::tmeStUpdate);
  EXPECT_EQ(cost.Cost, 0.0);
}

TEST(RecordTree, CopiedNavigationDataTakesAModifyStatusOnlyWhenAsked) {
  TtmrNavigationData nav = TtmNavigationDataUtility::NewData();
  nav.Status = StatusIn(State::tmeStDelete);
  nav.Point = 60;
  // Without the flag the copy is exact, down to the Delete state.
  const TtmrNavigationData plain = TtmNavigationDataUtility::NewData(nav, false);
  EXPECT_EQ(plain, nav);
  const TtmrNavigationData stamped = TtmNavigationDataUtility::NewData(nav, true);
  EXPECT_EQ(stamped.Status.UID, nav.Status.UID);
  // With the flag Delete turns into Update, as in clearing, but the data is kept: Point is still
  // 60.
  EXPECT_EQ(stamped.Status.StateType, State::tmeStUpdate);
  EXPECT_EQ(stamped.Point, 60.0);
}

TEST(RecordTree, StatusPropagatesPairwiseUpToTheShorterList) {
  TtmrCargoSectionData origin = TtmCargoSectionDataUtility::NewData(3);
  // Delete is chosen because it must arrive as Update, which tells applying the state rule from
  // plainly copying the status.
  for (auto& item : origin.List) item.Status = StatusIn(State::tmeStDelete);
  TtmrCargoSectionData modify = TtmCargoSectionDataUtility::NewData(5);
  const TtmrCargoSectionData before = modify;

  TtmCargoSectionDataUtility::SetModifyStatusItmeList(origin.List, modify.List);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(modify.List[i].Status.UID, origin.List[i].Status.UID);
    EXPECT_EQ(modify.List[i].Status.StateType, State::tmeStUpdate);
  }
  // Items 3 and 4 have no partner in the origin list and stay exactly as they were.
  for (int i = 3; i < 5; ++i) EXPECT_EQ(modify.List[i], before.List[i]);
  EXPECT_EQ(modify.Status, before.Status);  // the list operation leaves the section alone

  // The section-level call passes on the section's own status too, which the list call above did
  // not touch.
  TtmCargoSectionDataUtility::SetModifyStatusData(origin, modify);
  EXPECT_EQ(modify.Status.UID, origin.Status.UID);
}

TEST(RecordTree, IndexOfUIDSearchesFromTheEnd) {
  std::vector<TtmrPortItemData> list = TtmPortSectionDataUtility::NewItemList(4);
  // Items 1 and 3 share a UID, so the answer 3 instead of 1 proves the direction of the search.
  list[1].Status.UID = "DUP";
  list[3].Status.UID = "DUP";
  list[2].Status.UID.clear();
  list[0].Port.UID = "LINK";
  list[2].Port.UID = "LINK";
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfUID(list, "DUP"), 3);
  // An empty UID is looked up like another value and finds item 2, whose UID was cleared. Callers
  // that treat it as "no record" have to test for it beforehand.
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfUID(list, ""), 2);
  // UIDs are compared with case; "dup" does not find "DUP".
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfUID(list, "dup"), -1);
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfUID({}, "DUP"), -1);
  // This search uses the port's own UID and not the status UID. Items 0 and 2 both hold "LINK",
  // and again the last one wins.
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfPortUID(list, "LINK"), 2);
  EXPECT_EQ(TtmPortSectionDataUtility::IndexOfPortUID(list, "X"), -1);

  const auto cargo = TtmCargoSectionDataUtility::NewItemList(2);
  EXPECT_EQ(TtmCargoSectionDataUtility::IndexOfUID(cargo, cargo[0].Status.UID), 0);
  TtmrWorkBookData book = TtmWorkBookDataUtility::NewData(3, 0);
  EXPECT_EQ(TtmWorkBookDataUtility::IndexOfUID(book.SheetList, book.SheetList[1].Status.UID), 1);

  std::vector<TtmrWorkBookInfoData> infos = TtmThumbDataUtility::NewItemList(3);
  infos[0].FileName = "A.tmd3";
  infos[2].FileName = "a.TMD3";
  // File names match regardless of case, so "A.tmd3" at 0 and "a.TMD3" at 2 both qualify and the
  // later one is returned.
  EXPECT_EQ(TtmThumbDataUtility::IndexOfFileName(infos, "a.tmd3"), 2);
  EXPECT_EQ(TtmThumbDataUtility::IndexOfFileName(infos, "b.tmd3"), -1);
}

TEST(RecordTree, StatusLogsCompareWithinAMillisecond) {
  // Times are counted in days, so one millisecond is 1 / 86,400,000.
  const double ms = 1.0 / 86400000.0;
  const TtmrLog a{"kim", 45000.5};
  // Half a millisecond apart still counts as equal, two milliseconds do not. The user name gets no
  // such leeway: "Kim" differs from "kim".
  EXPECT_TRUE(tmDataUtility::IsEqualLog(a, {"kim", 45000.5 + 0.5 * ms}));
  EXPECT_FALSE(tmDataUtility::IsEqualLog(a, {"kim", 45000.5 + 2 * ms}));
  EXPECT_FALSE(tmDataUtility::IsEqualLog(a, {"Kim", 45000.5}));

  TtmrStatus s1 = StatusIn(State::tmeStUpdate);
  TtmrStatus s2 = s1;
  EXPECT_TRUE(tmDataUtility::IsEqualStatus(s1, s2));
  // State and UID are changed one at a time, each starting from an equal pair, so each is shown to
  // matter by itself.
  s2.StateType = State::tmeStInsert;
  EXPECT_FALSE(tmDataUtility::IsEqualStatus(s1, s2));
  s2 = s1;
  s2.UID = tmDataUtility::NewStatus().UID;
  EXPECT_FALSE(tmDataUtility::IsEqualStatus(s1, s2));

  // Stamping sets the modifying user and leaves the creation log and the state as they were.
  const TtmrStatus stamped = tmDataUtility::StampModifyLog(s1, "lee");
  EXPECT_EQ(stamped.Modify.User, "lee");
  EXPECT_EQ(stamped.Create, s1.Create);
  EXPECT_EQ(stamped.StateType, s1.StateType);
}

TEST(RecordTree, TolerantComparisonsOfSections) {
  // Same figures, different UIDs: equal by value, unequal with status.
  TtmrResultSectionData r1 = TtmResultSectionDataUtility::NewData();
  TtmrResultSectionData r2 = TtmResultSectionDataUtility::NewData();
  // Both records get the same figures in one statement, while their UIDs differ because each came
  // from its own NewData call.
  r1.Hire = r2.Hire = {12000, 0.0375, 11550, 231000};
  r1.Total = r2.Total = {900000, 700000, 200000};
  r2.Total.Profit += 1e-8;  // within the amount tolerance
  r1.Daily.Profit = 1;      // not compared
  EXPECT_TRUE(TtmResultSectionDataUtility::IsEqualData(r1, r2, false));
  EXPECT_FALSE(TtmResultSectionDataUtility::IsEqualData(r1, r2, true));
  // For CBase a difference of 0.000001 is already too large to be ignored.
  r2.CBase = 1e-6;
  EXPECT_FALSE(TtmResultSectionDataUtility::IsEqualData(r1, r2, false));

  TtmrBunkerExpenseSectionData b1 = TtmBunkerExpenseSectionDataUtility::NewData();
  // A copy keeps the UID, so these two are equal even when the status is included.
  TtmrBunkerExpenseSectionData b2 = b1;
  EXPECT_TRUE(TtmBunkerExpenseSectionDataUtility::IsEqualData(b1, b2, true));
  b2.LSDieselOil.Price.FIFO = 0.5;
  EXPECT_FALSE(TtmBunkerExpenseSectionDataUtility::IsEqualData(b1, b2, false));
  // The copy is restored before the next change, so that one difference at a time decides the
  // result.
  b2 = b1;
  b2.DieselOil.Expense.Work = 1;
  EXPECT_FALSE(TtmBunkerExpenseSectionDataUtility::IsEqualData(b1, b2, false));

  // Other expenses: the same items in another order are unequal.
  TtmrOtherExpenseData o1 = TtmOtherExpenseDataUtility::NewData(2);
  o1.List[0].Name = "Insurance";
  o1.List[1].Name = "Survey";
  TtmrOtherExpenseData o2 = o1;
  EXPECT_TRUE(TtmOtherExpenseDataUtility::IsEqualData(o1, o2, true));
  // Whole items are swapped, UIDs included. With the status left out of the comparison, the names
  // in the wrong places are enough to make the lists unequal.
  std::swap(o2.List[0], o2.List[1]);
  EXPECT_FALSE(TtmOtherExpenseDataUtility::IsEqualData(o1, o2, false));
  o2 = o1;
  // Lists of different length are unequal even where the items they share agree.
  o2.List.pop_back();
  EXPECT_FALSE(TtmItemListUtility::IsEqualItemList(o1.List, o2.List, false));

  // An empty operation-expense section equals another empty one by value only.
  TtmrOperationExpenseSectionData e1 = TtmOperationExpenseSectionDataUtility::NewData();
  TtmrOperationExpenseSectionData e2 = TtmOperationExpenseSectionDataUtility::NewData();
  EXPECT_TRUE(TtmOperationExpenseSectionDataUtility::IsEqualData(e1, e2, false));
  EXPECT_FALSE(TtmOperationExpenseSectionDataUtility::IsEqualData(e1, e2, true));
  // The flag sits two levels down in the CEV record, so the comparison must reach into the
  // embedded parts.
  e2.CEVData.LumpSum.IsLumpSum = true;
  EXPECT_FALSE(TtmOperationExpenseSectionDataUtility::IsEqualData(e1, e2, false));
}

TEST(RecordTree, DisposingLeavesEmptyRecords) {
  TtmrSheetData sheet = PopulatedSheet();
  TtmSheetDataUtility::DisposeData(sheet);
  // Disposing goes further than clearing: the result equals a default-constructed sheet, without
  // UIDs and without a route object. To use the sheet again, fill it from NewData.
  EXPECT_EQ(sheet, TtmrSheetData{});
  EXPECT_TRUE(sheet.Status.UID.isEmpty());
  EXPECT_FALSE(sheet.PortSectionData.Distance);

  TtmrPortSectionData section = TtmPortSectionDataUtility::NewData(2);
  TtmPortSectionDataUtility::DisposeItemList(section.List);
  EXPECT_TRUE(section.List.empty());
  section.Distance->SetText("<RDML/>");
  // ClearDistance empties the route but keeps the object, whereas DisposeDistance below drops the
  // object and leaves the handle empty.
  TtmPortSectionDataUtility::ClearDistance(section.Distance);
  ASSERT_TRUE(section.Distance);
  EXPECT_TRUE(section.Distance->GetText().isEmpty());
  TtmPortSectionDataUtility::DisposeDistance(section.Distance);
  EXPECT_FALSE(section.Distance);
  TtmPortSectionDataUtility::ClearDistance(section.Distance);  // a missing one stays missing
  EXPECT_FALSE(section.Distance);
}

TEST(RecordTree, BunkerSeaAndBallastAreOneFigure) {
  TtmrBunker bunker;
  bunker.Ballast = 25;
  EXPECT_EQ(bunker.Sea(), 25.0);
  // Sea() returns a reference to Ballast, so writing through it changes the ballast figure. Laden
  // is stored apart and stays 0.
  bunker.Sea() = 27.5;
  EXPECT_EQ(bunker.Ballast, 27.5);
  EXPECT_EQ(bunker.Laden, 0.0);
  bunker.Laden = 30;
  EXPECT_EQ(bunker.Sea(), 27.5);
}

TEST(RecordTree, WorkbookSummaryCopiesOwnNoSearchReferences) {
  TtmrWorkBookInfoData info = TtmWorkBookInfoDataUtility::NewData(3);
  info.FileName = "voyage.tmd3";
  info.InfoList[1].MV = "OCEAN STAR";
  // The search list holds pointers into the record's own InfoList, so it is valid only as long as
  // those elements stay where they are.
  info.SearchList = {&info.InfoList[1]};
  EXPECT_EQ(info.SearchList, TtmWorkBookInfoDataUtility::NewSearchList(info.SearchList));

  // Copied pointers would still lead into the source's list, so a copy starts with an empty search
  // list. The two records compare equal all the same, which means that the search list is no part
  // of the comparison.
  const TtmrWorkBookInfoData copy = TtmWorkBookInfoDataUtility::NewData(info);
  EXPECT_EQ(copy, info);
  EXPECT_TRUE(copy.SearchList.empty());

  // Moving keeps the references valid: they point into the moved summaries.
  TtmrThumbData thumb = TtmThumbDataUtility::NewData(0);
  // Moving a vector hands over its buffer, so the summaries keep their addresses and the pointer
  // in the search list stays good.
  thumb.List.push_back(std::move(info));
  // Adding 20 more entries makes the outer vector reallocate. It must move its elements then, as
  // copying would empty the search list checked below; std::vector moves copyable elements only if
  // their move constructor is noexcept.
  for (int i = 0; i < 20; ++i) thumb.List.push_back(TtmWorkBookInfoDataUtility::NewData());
  ASSERT_EQ(thumb.List[0].SearchList.size(), 1u);
  EXPECT_EQ(thumb.List[0].SearchList[0]->MV, "OCEAN STAR");

  TtmrOpenWorkBookData open;
  open.ThumbList.push_back(thumb);
  // Points into the open record's own thumb list and not into the local thumb, which push_back
  // copied.
  open.SearchList = {&open.ThumbList[0].List[0]};
  const TtmrOpenWorkBookData openCopy = open;
  EXPECT_TRUE(openCopy.SearchList.empty());
  EXPECT_EQ(openCopy, open);

  // Both lists are emptied together, because pointers left in the search list would dangle once
  // the summaries are gone.
  TtmWorkBookInfoDataUtility::DisposeInfoList(thumb.List[0]);
  EXPECT_TRUE(thumb.List[0].InfoList.empty());
  EXPECT_TRUE(thumb.List[0].SearchList.empty());
}

// A route object standing in for the distance subsystem's.
class TtmCountingDistance : public TtmDistanceObject {
 public:
  // Shared by all instances and counting default constructions, so a test has to reset it before
  // it starts to count.
  static inline int created = 0;
  TtmCountingDistance() { ++created; }
  QString GetText() const override { return text_; }
  void SetText(const QString& t) override { text_ = t; }
  TtmeDistanceType GetDistanceType() const override { return type_; }
  void SetDistanceType(TtmeDistanceType t) override { type_ = t; }

 private:
  QString text_;
  TtmeDistanceType type_ = TtmeDistanceType::tmeDtDefaultDistance;
};

TEST(RecordTree, RouteObjectsComeFromTheInstalledFactory) {
  // The factory is global and affects route objects created from here on, in other tests too,
  // until it is removed again.
  TtmDistanceObject::SetFactory([] { return std::make_unique<TtmCountingDistance>(); });
  TtmCountingDistance::created = 0;
  TtmrPortSectionData section = TtmPortSectionDataUtility::NewData(0);
  section.Distance->SetText("route");
  section.Distance->SetDistanceType(TtmeDistanceType::tmeDtFromDistance);
  // Copying the section asks the factory for a second object and then transfers text and distance
  // type to it.
  const TtmrPortSectionData copy = section;
  // Removed before the checks; the objects already made stay as they are, and new ones are of the
  // built-in kind again.
  TtmDistanceObject::SetFactory({});

  // One object for the new section and one for its copy.
  EXPECT_EQ(TtmCountingDistance::created, 2);
  EXPECT_NE(dynamic_cast<TtmCountingDistance*>(copy.Distance.get()), nullptr);
  EXPECT_EQ(copy.Distance->GetText(), "route");
  EXPECT_EQ(copy.Distance->GetDistanceType(), TtmeDistanceType::tmeDtFromDistance);

  // Assigning from nothing is refused with false.
  EXPECT_FALSE(copy.Distance->Assign(nullptr));
  // The content comes from the given handle but the kind of object from the present factory, so
  // after the removal this is no longer a counting one.
  const TtmDistanceHandle fresh = TtmPortSectionDataUtility::NewDistance(&copy.Distance);
  // Handles compare by what their routes contain, which is why two objects of different classes
  // can be equal.
  EXPECT_EQ(fresh, copy.Distance);
  EXPECT_EQ(dynamic_cast<TtmCountingDistance*>(fresh.get()), nullptr);  // factory removed
}

}  // namespace
