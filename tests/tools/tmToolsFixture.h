#pragma once

// The stage of the tool window tests: a new workbook on the real per-workbook
// data module (tests/support's rig: real models and services in a fresh home,
// figures at two decimals), a shown owner window, and the scripted modal
// backend through which every dialog and box is shown. A step shows the dialog, lets the test
// act on it with real key and mouse events, and answers what the dialog's
// buttons left.

#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUndoHints.h"
#include "tmWorkbookModuleRig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace tmtoolstest {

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
  // A click on a check box or radio button, where a user clicks it.
  static void ClickBox(QAbstractButton* AButton);
  // The built-in sample in the sheet (10,000 t at 100 and 20,000 t at 200,
  // 117 days), its notifications run and its undo history cleared.
  void LoadSampleSheet();

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetViewModel* vm = nullptr;
  std::unique_ptr<QWidget> owner;
  tmtest::ScriptedModalBackend modal;
};

}  // namespace tmtoolstest
