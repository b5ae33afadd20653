/*
 * Checks that the vessel and port models pass requests on to a service and add the display options
 * to them. The fakes return answers that reveal which arguments arrived, such as zero for a hidden
 * expense or a suffix for a display flag. Both tests cover a model without a service, where
 * answers are empty, zero or false, and one with service and options attached. Options are changed
 * after being attached, to show that the model reads them at the time of the call.
 */
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"

#include "common/types/mvTypesForGEO.h"
#include "model/tmModelDataType.h"
#include "tmModelFakes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tmtest;

namespace {

class FakeVesselService : public ItmVesselService {
 public:
  TtmrVesselSectionData VesselSectionFromVessel(const TmvVesselData& AVessel) override {
    TtmrVesselSectionData section;
    section.MV = AVessel.MV;
    return section;
  }
  bool ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                         const TmvVesselData&) override {
    AData.MT.DWT = 80000;
    return true;
  }
  // Zero for a hidden figure lets the test read AIsHide from the result alone, since the vessel's
  // own figures are not zero.
  double GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide) override {
    return AIsHide ? 0 : AVessel.CEV;
  }
  double GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide) override {
    return AIsHide ? 0 : AVessel.DailyHire;
  }
  double GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide) override {
    return AIsHide ? 0 : AVessel.ILOHC;
  }
};

// Canal and coordinate answers depend on the text of the name, so a true result can be told from
// the plain false of a model without a service.
class FakePortService : public ItmPortService {
 public:
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT GetPort(const QString& APortName) override {
    _PTD_PORT port{};
    // The zeroed record and a limit one byte short of the buffer keep Name terminated, even when
    // strncpy cuts a long name.
    std::strncpy(port.Name, APortName.toLatin1().constData(), sizeof(port.Name) - 1);
    port.Latitude = 51.9;
    return port;
  }
  _PTD_PORT GetPort(const TtmrPortItem& APortItem) override { return GetPort(APortItem.Name); }
  QString GetDisplayPortName(const TtmrPortItem& APortItem, bool AIsShowTimeZone,
                             bool AIsShowFullCountryName) override {
    return APortItem.Name + (AIsShowTimeZone ? " +1" : "") +
           (AIsShowFullCountryName ? ", Netherlands" : ", NL");
  }
  bool IsPortInECA(const TtmrPortItem&, const TtmrECA& AECA) override { return AECA.IsGlobal; }
  bool IsCanal(const QString& APortName) override { return APortName.endsWith("Canal (RP)"); }
  bool IsCoordinate(const QString& APortName) override { return APortName.startsWith("DEC:"); }
};

TEST(VesselModelTest, ExpenseFiguresFollowTheHideOptionAtEveryCall) {
  FakeVesselService service;
  FakeOption option;
  TtmVesselModel model;
  TmvVesselData vessel;
  vessel.DailyHire = 12000;
  vessel.CEV = 1500;
  vessel.ILOHC = 800;
  vessel.MV = QStringLiteral("MavrelJ");

  // Hire needs both pointers. With the service alone it is still 0, so a zero can mean missing
  // setup as well as a hidden expense.
  EXPECT_EQ(model.GetDailyHireFromVessel(vessel), 0);  // no service
  model.SetService(&service);
  EXPECT_EQ(model.GetDailyHireFromVessel(vessel), 0);  // no options
  model.SetOption(&option);
  EXPECT_EQ(model.GetDailyHireFromVessel(vessel), 12000);
  EXPECT_EQ(model.GetCEVFromVessel(vessel), 1500);
  EXPECT_EQ(model.GetILOHCFromVessel(vessel), 800);

  // The change works without a second SetOption, so the model refers to this object and holds no
  // snapshot of it; the object must outlive the calls.
  option.Status.IsHideVesselExpense = true;
  EXPECT_EQ(model.GetDailyHireFromVessel(vessel), 0);
  EXPECT_EQ(model.GetCEVFromVessel(vessel), 0);
  EXPECT_EQ(model.GetILOHCFromVessel(vessel), 0);

  EXPECT_EQ(model.VesselSectionFromVessel(vessel).MV, "MavrelJ");
  TtmrLoadableQuantityData quantity;
  EXPECT_TRUE(model.ConvertLoadableQuantityFromVessel(quantity, vessel));
  EXPECT_EQ(quantity.MT.DWT, 80000);

  // A service once set is kept.
  model.SetService(nullptr);
  EXPECT_EQ(model.Service(), &service);
  // A model without a service returns a default section, and the conversion reports failure
  // through its return value.
  TtmVesselModel bare;
  EXPECT_TRUE(bare.VesselSectionFromVessel(vessel).MV.isEmpty());
  EXPECT_FALSE(bare.ConvertLoadableQuantityFromVessel(quantity, vessel));
}

TEST(PortModelTest, LookUpsForwardToTheServiceWithTheDisplayOptions) {
  FakePortService service;
  FakeOption option;
  TtmPortModel model;
  TtmrPortItem rotterdam;
  rotterdam.Name = "Rotterdam";

  // Without service every answer is empty or zero.
  EXPECT_EQ(model.GetPort("Rotterdam").Name[0], '\0');
  const double noLatitude = model.GetPort(rotterdam).Latitude;  // packed: read by value
  EXPECT_EQ(noLatitude, 0);
  EXPECT_TRUE(model.PortItemFromPort(_PTD_PORT{}).Name.isEmpty());
  EXPECT_FALSE(model.IsCanal("Suez Canal (RP)"));
  // The same call returns true at the end of the test, so this false comes from the missing
  // service and not from the arguments.
  EXPECT_FALSE(model.IsPortInECA(rotterdam, TtmrECA{true, false, false}));

  model.SetService(&service);
  // Null is ignored and does not detach the service; the lookups below rely on that.
  model.SetService(nullptr);
  ASSERT_EQ(model.Service(), &service);
  // The display name needs the options too.
  EXPECT_TRUE(model.GetDisplayPortName(rotterdam).isEmpty());
  model.SetOption(&option);
  // The country part appears in both forms, short here and full below; only the time zone can be
  // absent.
  EXPECT_EQ(model.GetDisplayPortName(rotterdam), "Rotterdam, NL");
  option.Status.ShowPortName.IsTimeZone = true;
  option.Status.ShowPortName.IsFullCountryName = true;
  EXPECT_EQ(model.GetDisplayPortName(rotterdam), "Rotterdam +1, Netherlands");

  const _PTD_PORT port = model.GetPort(rotterdam);
  EXPECT_STREQ(port.Name, "Rotterdam");
  // Copied to a local first, because the EXPECT macros bind their arguments by reference and a
  // packed member cannot be bound that way.
  const double latitude = port.Latitude;
  EXPECT_EQ(latitude, 51.9);
  EXPECT_EQ(model.PortItemFromPort(port).Name, "Rotterdam");
  EXPECT_TRUE(model.IsCanal("Suez Canal (RP)"));
  EXPECT_TRUE(model.IsCoordinate("DEC:1 2"));
  EXPECT_TRUE(model.IsPortInECA(rotterdam, TtmrECA{true, false, false}));
}

}  // namespace
