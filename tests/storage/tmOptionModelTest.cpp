/*
 * Runs the option model against the registry and INI services and checks which source supplies a
 * value: built-in defaults come first, then "config.ini", then the flat registry values, then the
 * sub-keys, with a later source replacing an earlier one. The model offers its data as status,
 * workbook and sheet parts and also as one flat TtmrOption, so tests write through one view and
 * read through the other. Loading and saving need a linked option service and a system model,
 * whose version picks the registry layout. The fixture makes these links before a test body runs.
 */
#include "storage/option/tmOptionModel.h"

#include "platform/tmPlatformPaths.h"

#include "tmOptionTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using tmplatform::TmvRegistry;
using tmtest::WriteKey;

namespace {

// The option dialog's wiring: an option model on an option service with its
// registry and INI services, and the system model of the application.
class OptionModelTest : public ::testing::Test {
 protected:
  // The system model gets its service before GenerateData, and the version it then holds decides
  // which registry layout a load or save uses. A system model without a version makes both fail,
  // as the last test shows.
  OptionModelTest() {
    options_.SetRegistry(&registry_);
    options_.SetIni(&ini_);
    system_.SetService(&systemService_);
    system_.GenerateData();
    model_.SetService(&options_);
    model_.SetSystem(&system_);
  }
  // Truncate makes a second call replace the whole file. ASSERT_TRUE needs a function that returns
  // void, and on failure it leaves just this helper, so the test body goes on with the failure
  // recorded.
  static void WriteConfig(const QByteArray& text) {
    const QString folder = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Documents);
    QDir().mkpath(folder);
    QFile file(folder + "/config.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }

  // Declared first, so it is constructed before the services and models and destroyed after them.
  tmtest::ScopedHome home_;
  TtmRegistryService registry_;
  TtmIniService ini_;
  TtmOptionService options_;
  TtmSystemService systemService_;
  TtmSystemModel system_;
  TtmOptionModel model_;
};

// The built-in defaults, written out by hand.
TtmrOption ExpectedDefaults() {
  TtmrOption o;
  o.GeneralOption.IsShowTooltips = true;
  o.GeneralOption.IsShowCanalNotice = true;
  o.GeneralOption.IsShowSecaNotice = true;
  o.GeneralOption.IsShowBunkerNotice = true;
  o.GeneralOption.IsShowTimeZoneOfPort = true;
  o.GeneralOption.IsShowFullCountryName = false;
  o.GeneralOption.IsShowLsBunkerValueNotice = true;
  o.GeneralOption.DefaultDecimalPlace = 3;
  o.GeneralOption.DefaultSheetCount = 3;
  o.GeneralOption.IsSyncCargoAndPort = true;
  o.GeneralOption.IsHideVesselHireCEVILOHC = false;
  o.GeneralOption.DefaultVesselSpeed = 13.0;
  o.GeneralOption.DefaultWeatherFactor = 0.0;
  o.GeneralOption.DefaultTimeType = TtmeTimeType::tmeTtDAYS;
  o.NavigationOption.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  o.NavigationOption.VeerPointInterval = 100;
  o.NavigationOption.RouteType = TtmeRouteType::tmeRtJWLA022;
  o.NavigationOption.IsUseDoverTSS = true;
  o.NavigationOption.IsUseGlobalSeca = true;
  o.NavigationOption.IsUseLocalSeca = true;
  o.NavigationOption.IsUseSelectiveSeca = false;
  o.CanalOption.IsApplySuezCanal = true;
  // The delays are fractions of 24, so this one is about 0.2083.
  o.CanalOption.SuezCanalDelayTime = 5.0 / 24.0;
  o.CanalOption.IsApplyPanamaCanal = true;
  o.CanalOption.PanamaCanalDelayTime = 21.0 / 24.0;
  o.CanalOption.IsApplyKielCanal = true;
  o.CanalOption.KielCanalDelayTime = 3.0 / 24.0;
  o.CanalOption.IsPassSuez = true;
  o.CanalOption.IsPassPanama = true;
  o.CanalOption.IsPassKiel = false;
  return o;
}

TEST_F(OptionModelTest, AFirstStartYieldsExactlyTheBuiltInDefaults) {
  EXPECT_EQ(model_.Data(), TtmrOption());  // empty until loaded
  ASSERT_TRUE(model_.LoadOptionData());
  EXPECT_EQ(model_.Data(), ExpectedDefaults());
  // The number itself matters because the registry stores the route type as an integer.
  EXPECT_EQ(int(model_.Data().NavigationOption.RouteType), 8);
  EXPECT_EQ(model_.WorkBookDefaultOptionData().Count, 3);
  const TtmrStatusOptionData status = model_.StatusOptionData();
  EXPECT_TRUE(status.ShowNotice.IsFreightSimulator);
  EXPECT_FALSE(status.IsEUDirectiveECA);
  EXPECT_EQ(status.Approval, (std::array<QString, 4>{}));
  EXPECT_EQ(model_.SheetDefaultOptionData().Navigation.Point, 100.0);
}

// The sheet count stands in all three sources as 5, 6 and 8, and the sub-key's 8 wins. The flat
// name replaces "Ini Name", while company, decimal places and the tooltip switch are given in
// "config.ini" alone and survive the registry pass.
TEST_F(OptionModelTest, ConfigIniThenFlatRegistryThenSubKeysEachWin) {
  WriteConfig("[General]\nSheetCount=5\nDecimalPlaces=1\nShowTips=0\n[Privacy]\nName=Ini Name\n"
              "CompanyName=Ini Co\n");
  WriteKey(tmtest::kProductKey, [](TmvRegistry& r) {
    r.WriteFloat("SheetsInNewWorkbook", 6.0);
    r.WriteString("YourName", "Flat Name");
    r.WriteFloat("DefaultKnots", 11.5);
  });
  WriteKey(tmtest::kWorkBookKey, [](TmvRegistry& r) { r.WriteInteger("SheetCount", 8); });
  ASSERT_TRUE(model_.LoadOptionData());
  const TtmrOption o = model_.Data();
  EXPECT_EQ(o.GeneralOption.DefaultSheetCount, 8);
  EXPECT_EQ(o.PersonalOption.Name, "Flat Name");
  EXPECT_EQ(o.PersonalOption.Company, "Ini Co");
  EXPECT_EQ(o.GeneralOption.DefaultDecimalPlace, 1);
  EXPECT_FALSE(o.GeneralOption.IsShowTooltips);
  EXPECT_EQ(o.GeneralOption.DefaultVesselSpeed, 11.5);
}

TEST_F(OptionModelTest, SaveThenLoadGivesTheSameOptions) {
  ASSERT_TRUE(model_.LoadOptionData());
  TtmrOption o = model_.Data();
  o.GeneralOption.IsShowTooltips = false;
  o.GeneralOption.IsShowFullCountryName = true;
  o.GeneralOption.DefaultDecimalPlace = 2;
  o.GeneralOption.DefaultSheetCount = 10;
  o.GeneralOption.DefaultVesselSpeed = 14.25;
  o.GeneralOption.DefaultWeatherFactor = 0.05;
  o.GeneralOption.DefaultTimeType = TtmeTimeType::tmeTtHOURS;
  o.PersonalOption = {"Ops", "Mr", "Jo", "Acme", "555", "jo@acme.test", true, {"A", "B", "C", "D"}};
  o.NavigationOption.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  o.NavigationOption.VeerPointInterval = 150;
  o.NavigationOption.RouteType = TtmeRouteType::tmeRtJWLA016_Mumbai;
  o.NavigationOption.IsUseSelectiveSeca = true;
  o.CanalOption.SuezCanalDelayTime = 0.5;
  o.CanalOption.IsApplyKielCanal = false;
  o.CanalOption.IsPassKiel = true;
  model_.SetData(o);
  EXPECT_EQ(model_.Data(), o);
  ASSERT_TRUE(model_.SaveOptionData());

  // A second model holds none of the first one's data, so what it shows after loading has passed
  // through the shared service and its storage.
  TtmOptionModel other;
  other.SetService(&options_);
  other.SetSystem(&system_);
  ASSERT_TRUE(other.LoadOptionData());
  EXPECT_EQ(other.Data(), o);
  EXPECT_EQ(other.StatusOptionData(), model_.StatusOptionData());
  EXPECT_EQ(other.SheetDefaultOptionData(), model_.SheetDefaultOptionData());
}

TEST_F(OptionModelTest, WritingDataLeavesWhatTheFlatRecordDoesNotHold) {
  TtmrStatusOptionData status;
  status.IsEUDirectiveECA = true;
  status.ShowNotice.IsFreightSimulator = true;
  model_.SetStatusOptionData(status);
  TtmrSheetDefaultOptionData sheet;
  sheet.Navigation.Status.UID = "6F1C2D3E-0000-4000-8000-000000000001";
  // The flat record keeps this as a whole number, so 99.9 reads as 99 there, and the 150 written
  // below arrives here as 150.0.
  sheet.Navigation.Point = 99.9;
  model_.SetSheetDefaultOptionData(sheet);
  EXPECT_EQ(model_.Data().NavigationOption.VeerPointInterval, 99);  // truncated

  TtmrOption o = ExpectedDefaults();
  // This is the flat name of ShowNotice.IsECA, which must turn false while the freight flag beside
  // it stays true.
  o.GeneralOption.IsShowSecaNotice = false;
  o.NavigationOption.VeerPointInterval = 150;
  model_.SetData(o);
  EXPECT_EQ(model_.Data(), o);
  EXPECT_EQ(model_.SheetDefaultOptionData().Navigation.Point, 150.0);
  EXPECT_TRUE(model_.StatusOptionData().IsEUDirectiveECA);
  EXPECT_TRUE(model_.StatusOptionData().ShowNotice.IsFreightSimulator);
  EXPECT_FALSE(model_.StatusOptionData().ShowNotice.IsECA);
  EXPECT_EQ(model_.SheetDefaultOptionData().Navigation.Status.UID,
            "6F1C2D3E-0000-4000-8000-000000000001");

  model_.SetWorkBookDefaultOptionData({12});
  EXPECT_EQ(model_.Data().GeneralOption.DefaultSheetCount, 12);
}

TEST_F(OptionModelTest, LinksDecideWhatLoadsAndSaves) {
  // A system model without a version: the registry has no layout for version
  // 0, so the load fails with the defaults and "config.ini" already in place.
  WriteConfig("[General]\nSheetCount=4\n");
  WriteKey(tmtest::kWorkBookKey, [](TmvRegistry& r) { r.WriteInteger("SheetCount", 9); });
  // A local that ends with the test body while model_ lives on. The model keeps a link to it,
  // which is why setting its data below changes the next load and why system_ is linked again
  // afterwards.
  TtmSystemModel noVersion;
  model_.SetSystem(&noVersion);
  EXPECT_FALSE(model_.LoadOptionData());
  EXPECT_EQ(model_.Data().GeneralOption.DefaultSheetCount, 4);
  EXPECT_EQ(model_.Data().GeneralOption.DefaultVesselSpeed, 13.0);
  EXPECT_FALSE(model_.SaveOptionData());

  // Version 3.0.5.0 reads the flat layout and cannot save.
  TtmrSystemInfo info;
  info.VersionInfo.FileVersion = "3050";
  noVersion.SetData(info);
  EXPECT_TRUE(model_.LoadOptionData());
  EXPECT_FALSE(model_.SaveOptionData());
  model_.SetSystem(&system_);

  // Without the INI service loading fails (the registry is not read) while
  // saving still works.
  options_.SetIni(nullptr);
  EXPECT_FALSE(model_.LoadOptionData());
  // 3 is the built-in count: neither the 4 in "config.ini" nor the 9 under the workbook key was
  // applied.
  EXPECT_EQ(model_.Data().GeneralOption.DefaultSheetCount, 3);
  EXPECT_TRUE(model_.SaveOptionData());
  options_.SetRegistry(nullptr);
  EXPECT_FALSE(model_.SaveOptionData());

  // A model without service or system model changes nothing; an empty service
  // does not replace a linked one.
  TtmOptionModel lonely;
  EXPECT_FALSE(lonely.LoadOptionData());
  EXPECT_FALSE(lonely.SaveOptionData());
  EXPECT_EQ(lonely.Data(), TtmrOption());
  lonely.SetService(&options_);
  lonely.SetService(nullptr);
  EXPECT_EQ(lonely.Service(), &options_);
  // The service is linked now, but without a system model there is no version to choose a layout
  // by.
  EXPECT_FALSE(lonely.LoadOptionData());
}

}  // namespace
