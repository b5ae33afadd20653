#pragma once

// A stand-in for the sheet view model over a real sheet model, a workbook view
// model (for the vessel model) and a fake vessel list, with the sheet view DB.

#include "model/service/tmOnlineInterfaces.h"
#include "model/tmDataUtility.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

namespace tmtest {

// The shared vessel list with one vessel, id 77.
class FakeVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int AVesselID, bool) override {
    TmvVesselData vessel;
    if (AVesselID == 77) vessel.ID = 77;
    return vessel;
  }
};

// Stands in for the sheet view model: a real sheet model, a workbook view model for
// the vessel model, and the vessel list, read from plain fields; the sheet counts as
// active and the view-model operations do nothing.
class SheetViewModelStandIn : public TtmSheetViewModel {
 public:
  TtmSheetModel* Sheet = nullptr;
  TtmWorkbookCustomViewModel* Workbook = nullptr;
  ItmVLS* List = nullptr;
  TtmSheetModel* GetSheetModel() const override { return Sheet; }
  TtmWorkbookCustomViewModel* GetWorkbookViewModel() const override { return Workbook; }
  ItmVLS* GetVLS() const override { return List; }
  bool GetIsActivated() const override { return true; }
  bool Activate() override { return true; }
  bool Deactivate(bool) override { return true; }
  bool Apply() override { return true; }
  void Refresh(bool) override {}
  bool BeginUpdate() override { return true; }
  bool EndUpdate(bool) override { return true; }
};

class SheetViewDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmrSheetData data = TtmSheetDataUtility::NewData();
    // Without tool models to feed, the hand-on answers False; the sheet is taken.
    sheet.SetApplyData(&data, 3218);
    workbook.SetVesselModel(&vessels);
    standIn.Sheet = &sheet;
    standIn.Workbook = &workbook;
    standIn.List = &list;
  }

  void SetVessel(int AID, const QString& AViewProperty) {
    TtmrVesselSectionData section = sheet.VesselSectionData();
    section.ID = AID;
    section.ViewProperty = AViewProperty;
    // Taken even though the hand-on to the (absent) tool models answers False.
    sheet.SetVesselSectionData(section);
    ASSERT_EQ(sheet.VesselSectionData().ViewProperty, AViewProperty);
  }

  static int AttributeCount(const QString& AText, const QString& AElement) {
    TtmViewDBDictionary d;
    if (!d.LoadXml(AText)) return -1;
    return d.IsExist(AElement) ? int(d.Entries().value(AElement).size()) : -1;
  }

  TtmSheetModel sheet;
  TtmVesselModel vessels;
  TtmWorkbookViewModel workbook;
  FakeVesselList list;
  SheetViewModelStandIn standIn;
  TtmSheetViewDB db{&standIn};
};

}  // namespace tmtest
