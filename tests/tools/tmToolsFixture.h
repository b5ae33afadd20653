#pragma once

// The stage of the tool window tests: a new workbook on the real per-workbook
// data module (real models and services in a fresh home, figures at two
// decimals), a shown owner window, and the scripted modal backend through
// which every dialog and box is shown. A step shows the dialog, lets the test
// act on it with real key and mouse events, and answers what the dialog's
// buttons left.

#include "common/runtime/tmError.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"
#include "tmUndoHints.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace tmtoolstest {

class ToolsCaptain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

class ToolsVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The next dialog is shown (active, exposed), AActs runs on it, and the
  // step answers the result its buttons left (-1 when it is still open).
  void ThenShow(const std::function<void(QDialog&)>& AActs);
  // Runs the deferred calls and notifications queued so far.
  static void Turn();
  // Each character as its own key press to whatever has the focus then (a
  // grid's first key opens its editor, which takes the rest).
  static void Type(const QString& AText);
  static void Key(int AKey);
  // The figures of the workbook's options: 0, 1, 2 or 3 decimals.
  void SetDecimalPlace(int APlaces);

  tmtest::ScopedHome home;
  ToolsCaptain captain;
  TtmSessionService session;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  tmtest::ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  ToolsVesselList list;
  TtmrDMWorkbookLinks links;
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetViewModel* vm = nullptr;
  std::unique_ptr<QWidget> owner;
  tmtest::ScriptedModalBackend modal;
};

}  // namespace tmtoolstest
