// The port-charge view model over a new sheet whose port rows 0..4 are named New
// York, New Amsterdam, New Castle (AU), New Bedford and New Glasgow and hold no
// charge lines yet, with a port table in which "New Glasgow" is a canal, and the
// registry in the test's own home.

#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/tools/tmPortChargeViewType.h"
#include "viewmodel/tmViewDBDictionary.h"

#include "tmSheetPortRowsFixture.h"
#include "tmToolViewModelFixture.h"

#include <QDir>
#include <QFile>

namespace tmtest {
namespace {

class CanalPortService : public CountingPortService {
 public:
  bool IsCanal(const QString& AName) override { return AName == "New Glasgow"; }
};

class PortChargeTest : public ToolViewModelTest {
 protected:
  void SetUp() override {
    ToolViewModelTest::SetUp();
    ports.SetService(&portService);
  }

  // A new sheet with five named port rows without charge lines.
  void PortSheet() {
    NewAndActivate();
    const QStringList names = {"New York", "New Amsterdam", "New Castle (AU)", "New Bedford",
                               "New Glasgow"};
    while (sheet.PortItemListCount() < names.size()) ASSERT_TRUE(sheet.AddPortItemData());
    for (int i = 0; i < names.size(); ++i) {
      TtmrPortItemData port = sheet.GetPortItemData(i);
      port.Port.Name = names.at(i);
      ASSERT_TRUE(sheet.SetPortItemData(i, port));
    }
  }

  // Opens the tool on port row AIndex.
  void Open(int AIndex) {
    vm.SetActivePortIndex(AIndex);
    ASSERT_TRUE(portCharge.Activate()) << GlobalError.GetMessage().toStdString();
  }

  QStringList Names() {
    QStringList names;
    TtmrPortChargeViewItem item;
    for (int i = 0; i < portCharge.GetPortChargeItemCount(); ++i) {
      portCharge.GetPortChargeItem(i, item);
      names.append(item.Item.GetString());
    }
    return names;
  }

  void Enter(int AIndex, const QString* AName, const double* ACost, bool AEmptyCost = false) {
    TtmrPortChargeViewItem item;
    portCharge.GetPortChargeItem(AIndex, item);
    if (AName) {
      item.Item.SetString(*AName);
      item.Item.IsChanged = true;
    }
    if (ACost) item.Cost.SetFloat(*ACost);
    if (AEmptyCost) item.Cost.SetNull();
    item.Cost.IsChanged = ACost || AEmptyCost;
    portCharge.SetPortChargeItem(AIndex, item);
  }

  // The stored recent-charge text of a port, as a dictionary.
  bool Recent(const QString& APort, TtmViewDBDictionary& ADictionary) {
    const QString text = TtmRegistryUtil::EnsureString(
        APort, QString(), QString::fromLatin1(TtmRecentPortChargeHandler::kSubKey));
    return ADictionary.LoadXml(text);
  }

  CanalPortService portService;
  const QStringList kDefaults = {"Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"};
};

}  // namespace

TEST_F(PortChargeTest, FirstOpeningGivesTheDefaultLines) {
  PortSheet();
  Open(1);  // New Amsterdam
  EXPECT_EQ(Names(), kDefaults);
  TtmrPortChargeViewSet set;
  portCharge.GetPortChargeSet(set);
  EXPECT_TRUE(set.IsLumpsum.GetBoolean());
  EXPECT_EQ(set.PortName.GetString(), "New Amsterdam");
  EXPECT_FALSE(set.IsExistRecentData);
  ASSERT_TRUE(portCharge.Deactivate(false));

  // A canal port: lump sum off, the toll line on top, 17 lines.
  Open(4);  // New Glasgow
  const QStringList names = Names();
  ASSERT_EQ(names.size(), 17);
  EXPECT_EQ(names.mid(0, 6), QStringList{"Canal Toll"} + kDefaults);
  for (int i = 6; i < 17; ++i) EXPECT_TRUE(names.at(i).isEmpty()) << i;
  portCharge.GetPortChargeSet(set);
  EXPECT_FALSE(set.IsLumpsum.GetBoolean());
}

TEST_F(PortChargeTest, NoActivePortIsRefused) {
  PortSheet();
  for (int index : {-1, sheet.PortItemListCount()}) {
    vm.SetActivePortIndex(index);
    GlobalError.Clear();
    EXPECT_FALSE(portCharge.Activate());
    EXPECT_EQ(GlobalError.GetMessage(), "Port is not active.");
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  }
}

TEST_F(PortChargeTest, EnteredZeroShowsAndAnUnenteredCostStaysEmpty) {
  PortSheet();
  Open(1);
  const double zero = 0;
  const double cost = 450;
  Enter(0, nullptr, &zero);
  Enter(1, nullptr, &cost);
  Enter(1, nullptr, nullptr, true);  // the cost cell emptied again
  TtmrPortChargeViewItem item;
  portCharge.GetPortChargeItem(0, item);
  EXPECT_FALSE(item.Cost.IsEmpty());
  EXPECT_EQ(item.Cost.GetFloat(), 0.0);
  portCharge.GetPortChargeItem(1, item);
  EXPECT_TRUE(item.Cost.IsEmpty());
  portCharge.GetPortChargeItem(2, item);
  EXPECT_TRUE(item.Cost.IsEmpty());

  // Costs count in the total once the lump sum is off: 0 + 0 + 300 = 300.
  const double three = 300;
  Enter(2, nullptr, &three);
  TtmrPortChargeViewSet set;
  portCharge.GetPortChargeSet(set);
  set.IsLumpsum.SetBoolean(false);
  set.IsLumpsum.IsChanged = true;
  portCharge.SetPortChargeSet(set);
  portCharge.GetPortChargeSet(set);
  EXPECT_DOUBLE_EQ(set.Total.GetFloat(), 300.0);

  // Clearing zeroes the costs and keeps the names.
  portCharge.ClearPortChargeItems();
  portCharge.GetPortChargeItem(2, item);
  EXPECT_EQ(item.Item.GetString(), "Port Charge");
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 0.0);
}

TEST_F(PortChargeTest, TollGoesIntoTheLastCanalTollLine) {
  PortSheet();
  Open(1);
  const QString toll = "Canal Toll";
  Enter(1, &toll, nullptr);
  Enter(3, &toll, nullptr);
  ASSERT_TRUE(portCharge.AddOrSetCanalToll(5000));
  TtmrPortChargeViewItem item;
  portCharge.GetPortChargeItem(3, item);
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 5000.0);
  portCharge.GetPortChargeItem(1, item);
  EXPECT_TRUE(item.Cost.IsEmpty());
  EXPECT_EQ(portCharge.GetPortChargeItemCount(), 5);
  TtmrPortChargeViewSet set;
  portCharge.GetPortChargeSet(set);
  EXPECT_FALSE(set.IsLumpsum.GetBoolean());

  // Without such a line one is inserted at the top.
  ASSERT_TRUE(portCharge.Deactivate(false));
  Open(2);
  ASSERT_TRUE(portCharge.AddOrSetCanalToll(750));
  EXPECT_EQ(Names(), QStringList{"Canal Toll"} + kDefaults);
  portCharge.GetPortChargeItem(0, item);
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 750.0);
}

TEST_F(PortChargeTest, OkDropsEmptyLinesAndRemembersTheNamedOnes) {
  PortSheet();
  Open(1);  // port A: New Amsterdam
  const QString none;
  const double cost = 300;
  Enter(1, &none, nullptr);  // Tuggage: no name, no cost -> dropped
  Enter(2, &none, &cost);    // Port Charge: a cost without a name -> kept, not remembered
  ASSERT_TRUE(portCharge.Deactivate(true));
  EXPECT_FALSE(portCharge.GetIsActivated());

  TtmViewDBDictionary stored;
  ASSERT_TRUE(Recent("New Amsterdam", stored));
  std::int32_t count = -1;
  ASSERT_TRUE(stored.GetAsInteger("PortChargeData", "ItemCount", count));
  EXPECT_EQ(count, 3);
  QString name;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(stored.GetAsString(QStringLiteral("PortChargeItem%1").arg(k), "ItemName", name));
    EXPECT_EQ(name, (QStringList{"Pilotage", "Agency Fee", "Other"}.at(k)));
  }
  bool isLumpSum = false;
  ASSERT_TRUE(stored.GetAsBoolean("PortChargeData", "IsLumpsum", isLumpSum));
  EXPECT_TRUE(isLumpSum);

  // Reopened: the sheet kept four lines, one of them the unnamed 300.
  Open(1);
  EXPECT_EQ(Names(), (QStringList{"Pilotage", "", "Agency Fee", "Other"}));
  TtmrPortChargeViewItem item;
  portCharge.GetPortChargeItem(1, item);
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 300.0);
  TtmrPortChargeViewSet set;
  portCharge.GetPortChargeSet(set);
  EXPECT_TRUE(set.IsExistRecentData);
  ASSERT_TRUE(portCharge.Deactivate(false));

  // Port B was never confirmed.
  Open(3);
  portCharge.GetPortChargeSet(set);
  EXPECT_FALSE(set.IsExistRecentData);
  EXPECT_FALSE(portCharge.LoadRecentData());
  EXPECT_EQ(Names(), kDefaults);
}

TEST_F(PortChargeTest, LoadingTwoRememberedLinesClearsTheOthers) {
  PortSheet();
  // Two lines remembered for New Bedford.
  TtmrPortItemData remembered;
  remembered.Port.Name = "New Bedford";
  remembered.PortChargeData.LumpSum = {false, 0};
  TtmrItemData pilot;
  pilot.Name = "Pilot boat";
  pilot.Cost = 120;
  TtmrItemData dues;
  dues.Name = "Dues";
  dues.Cost = 80;
  TtmRecentPortChargeHandler handler;
  ASSERT_TRUE(handler.Save(remembered, {pilot, dues}));

  Open(3);
  const double cost = 999;
  for (int i = 0; i < 5; ++i) Enter(i, nullptr, &cost);
  ASSERT_TRUE(portCharge.LoadRecentData());
  EXPECT_EQ(Names(), (QStringList{"Pilot boat", "Dues", "", "", ""}));
  TtmrPortChargeViewItem item;
  portCharge.GetPortChargeItem(0, item);
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 120.0);
  for (int i = 2; i < 5; ++i) {
    portCharge.GetPortChargeItem(i, item);
    EXPECT_TRUE(item.Cost.IsEmpty()) << i;
  }
  TtmrPortChargeViewSet set;
  portCharge.GetPortChargeSet(set);
  EXPECT_FALSE(set.IsLumpsum.GetBoolean());
  // Lump sum off: 120 + 80 = 200.
  EXPECT_DOUBLE_EQ(set.Total.GetFloat(), 200.0);
}

TEST_F(PortChargeTest, ChargesReachTheSheetWhenTheRegistryCannotBeWritten) {
  PortSheet();
  // A plain file where the registry folder belongs: no hive can be written.
  ASSERT_TRUE(QDir(QDir(home.Path()).filePath("Registry")).removeRecursively());
  QFile blocker(QDir(home.Path()).filePath("Registry"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TtmRecentPortChargeHandler handler;
  TtmrPortItemData probe;
  probe.Port.Name = "New Amsterdam";
  ASSERT_FALSE(handler.Save(probe, {}));  // the write the OK below runs into

  Open(1);
  const QString name = "Launch";
  const double cost = 640;
  Enter(0, &name, &cost);
  EXPECT_TRUE(portCharge.Deactivate(true));
  Open(1);
  EXPECT_EQ(Names().value(0), "Launch");
  TtmrPortChargeViewItem item;
  portCharge.GetPortChargeItem(0, item);
  EXPECT_DOUBLE_EQ(item.Cost.GetFloat(), 640.0);
}

}  // namespace tmtest
