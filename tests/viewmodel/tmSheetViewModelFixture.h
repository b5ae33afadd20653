#pragma once

// A sheet view model wired as a workbook window's data module wires it: a real
// workbook model and workbook view model (three sheets once NewWorkbook ran), a
// sheet model calculated by the real sheet service, feeding the ten real tool
// models and counting its calculations, and the shared vessel list fake.

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmError.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tmWorkBookModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmSheetFixture.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"
#include "tmViewModelFixture.h"

#include <gtest/gtest.h>

namespace tmtest {

class CountingSheetModel : public TtmSheetModel {
 public:
  bool CalculateData() override {
    ++CalculateCount;
    return TtmSheetModel::CalculateData();
  }
  int CalculateCount = 0;
};

class SheetViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmCommonRuntime::Start();
    GlobalError.Clear();
    sheet.SetService(&sheetService);
    tools.AttachTo(sheet);
    workbook.SetService(&workbookService);
    workbook.SetSheet(&sheet);
    workbook.SetOption(&options);
    workbook.CreateData();
    workbookViewModel.SetWorkbookModel(&workbook);
    workbookViewModel.SetVesselModel(&vessels);
    workbookViewModel.SetPortModel(&ports);
    workbookViewModel.SetOptionModel(&options);
    vm.SetWorkbookViewModel(&workbookViewModel);
    vm.SetSheetModel(&sheet);
    vm.SetVLS(&list);
  }
  void TearDown() override { TtmCommonRuntime::Stop(); }

  // A new workbook of three sheets, sheet 0 active in the workbook view model.
  void NewWorkbook() { ASSERT_TRUE(workbookViewModel.New(3)); }
  void NewAndActivate() {
    NewWorkbook();
    ASSERT_TRUE(vm.Activate()) << GlobalError.GetMessage().toStdString();
  }

  ScopedHome home;
  TtmSheetService sheetService;
  TtmWorkBookService workbookService;
  ToolSet tools;
  CountingSheetModel sheet;
  TtmWorkBookModel workbook;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  TtmWorkbookViewModel workbookViewModel;
  FakeVesselList list;
  TtmSheetViewModel vm;
};

}  // namespace tmtest
