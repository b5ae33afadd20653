/*
 * Shared by the option tests: the registry paths of both layouts, a helper that plants values
 * under a key, and a filled option tree. The flat layout sits directly under the product key, the
 * newer one in the three sub-keys.
 */
#pragma once

#include "platform/tmRegistry.h"
#include "storage/option/tmOptionDataUtility.h"

#include <QString>

#include <functional>

namespace tmtest {

// The sub-key paths are built from this one during initialization, so it has to stay defined above
// them.
inline const QString kProductKey = QStringLiteral("\\Software\\Mavrel\\Tallymar");
inline const QString kStatusKey = kProductKey + QStringLiteral("\\Option\\Status");
inline const QString kWorkBookKey = kProductKey + QStringLiteral("\\Option\\Default\\WorkBook");
inline const QString kSheetKey = kProductKey + QStringLiteral("\\Option\\Default\\Sheet");

// Writes values under a key of the current user's registry (created when
// missing).
inline void WriteKey(const QString& key, const std::function<void(tmplatform::TmvRegistry&)>& writes) {
  tmplatform::TmvRegistry reg;
  // Throwing ends the test at once; going on without an open key would make the later expectations
  // misleading.
  if (!reg.OpenKey(key, true)) throw std::runtime_error("cannot open key");
  writes(reg);
  reg.CloseKey();
}

// A complete tree in which every field the registry keeps differs from both
// zero and the built-in defaults.
inline TtmrOptionData FilledTree() {
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  tree.Default.WorkBook.Count = 7;
  TtmrSheetDefaultOptionData& sheet = tree.Default.Sheet;
  // The registry tests expect this as the number 2 and the route type below as 3, so a change here
  // must be followed there.
  sheet.Navigation.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  sheet.Navigation.Point = 250.5;
  sheet.IsSync = true;
  sheet.Speed = 12.75;
  sheet.Weather = 0.05;
  sheet.RouteType = TtmeRouteType::tmeRtOuter600;
  sheet.Canal = TtmrCanal{false, true, true};
  sheet.ECA = TtmrECA{true, false, true};
  TtmrStatusOptionData& status = tree.Status;
  status.IsShowTooltip = true;
  status.ShowNotice = {true, false, true, true, false};
  status.Canal.Suez = TtmrInsertCanal{true, 0.25};
  status.Canal.Panama = TtmrInsertCanal{false, 1.5};
  status.Canal.Kiel = TtmrInsertCanal{true, 0.0625};
  status.IsDoverTSS = true;
  status.Information.Department = "Chartering";
  status.Information.Title = "Ms";
  status.Information.Author = "Hana Søndergaard";
  status.Information.Company = "Mavrel Shipping";
  status.Information.Phone = "+45 1234";
  status.Information.EMail = "hana@example.com";
  status.IsHideSheetProperty = true;
  // The empty third slot checks that a blank approval keeps its place between filled ones.
  status.Approval = {"Checked", "Approved", "", "Final"};
  status.ShowPortName = {false, true};
  status.Decimal = 2;
  status.IsHideVesselExpense = true;
  status.TimeType = TtmeTimeType::tmeTtHOURS;
  return tree;
}

}  // namespace tmtest
