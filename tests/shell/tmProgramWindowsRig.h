#pragma once

// The program's workbook windows over real shell modules, wired the way the
// program's entry wires them: the start-up's stored settings, the window
// factory and the main form, and closing every window at the end.

#include "common/runtime/tmError.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmRegistry.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookWindow.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tmshelltest {

// Before the program modules are made: the agreement accepted, no
// administrator rights (no file-association step), personal information
// given (no personal-information step) and the stored options as AChange
// leaves them.
inline bool PrepareProgramStart(TtmDMApplication& AApplication, const std::function<void(TtmrOption&)>& AChange) {
  tmplatform::TmvRegistry registry;
  if (!registry.OpenKey("\\Software\\Mavrel\\Tallymar", true)) return false;
  registry.WriteBool("License Agreement", true);
  if (!AApplication.DataModuleCreate()) return false;
  SetAdministrator(*AApplication.SystemModel(), false);
  StoredOptions stored(*AApplication.SystemModel());
  TtmrOption option = stored.Read();
  option.PersonalOption.Name = QStringLiteral("Hana Weber");
  AChange(option);
  return stored.Write(option);
}

// The window factory and the main form that makes its windows through it.
struct ProgramWindows {
  ProgramWindows(TtmDMApplication& AApplication, TtmProgramShellModules& AModules)
      : Factory(std::make_unique<TtmWorkbookWindowFactory>(&AModules.OptionForm(), &AModules.ProgressBar(),
                                                           AModules.SaveWorkbookLinks())) {
    TtmWorkbookWindowFactory* factory = Factory.get();
    MainForm = std::make_unique<TtmMainForm>(
        AApplication, AModules,
        [factory](std::unique_ptr<TtmDMWorkbook> AModule, const TtmrWorkbookWindowEvents& AEvents) {
          return factory->Create(std::move(AModule), AEvents);
        });
    Factory->SetMainForm(MainForm.get());
    Factory->SetSession(AModules.Modules().Session.get());
  }
  // Every window still open is deleted before the main form and the factory.
  ~ProgramWindows() {
    for (int i = MainForm->GetWorkbookFormCount() - 1; i >= 0; --i) delete MainForm->GetWorkbookForm(i)->Widget();
    MainForm.reset();
    Factory.reset();
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  std::unique_ptr<TtmWorkbookWindowFactory> Factory;
  std::unique_ptr<TtmMainForm> MainForm;
};

// The program's modules and windows in a home and key store of the test's own,
// started with new workbooks of four sheets; TBackend scripts the dialogs.
template <class TBackend>
class ProgramWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    ASSERT_TRUE(PrepareProgramStart(application_,
                                    [](TtmrOption& AOption) { AOption.GeneralOption.DefaultSheetCount = 4; }));
    modules_ = std::make_unique<TtmProgramShellModules>(application_.SystemModel());
    modules_->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    program_ = std::make_unique<ProgramWindows>(application_, *modules_);
    windows_ = program_->Factory.get();
    mainForm_ = program_->MainForm.get();
  }
  void TearDown() override {
    program_.reset();
    modules_.reset();
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }

  static TtmWorkbookForm* FormOf(ItmWorkbookWindow* AWindow) {
    return AWindow ? qobject_cast<TtmWorkbookForm*>(AWindow->Widget()) : nullptr;
  }

  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  TBackend backend_;
  TtmDMApplication application_{QStringList{"tallymar"}};
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<ProgramWindows> program_;
  TtmWorkbookWindowFactory* windows_ = nullptr;
  TtmMainForm* mainForm_ = nullptr;
};

}  // namespace tmshelltest
