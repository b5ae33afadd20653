#pragma once

// Shared pieces of the shell tests: the application's system model, a separate
// option model on the same stored options, a fake option page, and the render
// check of a window.

#include "online/network/tmDataProtection.h"
#include "shell/dialogs/tmOptionPage.h"
#include "storage/option/tmIniService.h"
#include "storage/option/tmOptionModel.h"
#include "storage/option/tmOptionService.h"
#include "storage/option/tmRegistryService.h"
#include "storage/option/tmSystemModel.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

namespace tmshelltest {

// The system model as the application data module makes it.
struct SystemRig {
  SystemRig() {
    System.SetService(&Service);
    System.GenerateData();
  }
  TtmSystemService Service;
  TtmSystemModel System;
};

// An option model of its own on the stored options: writes them before a dialog is
// made, reads what a dialog saved.
struct StoredOptions {
  explicit StoredOptions(TtmSystemModel& ASystem) {
    Options.SetRegistry(&Registry);
    Options.SetIni(&Ini);
    Model.SetService(&Options);
    Model.SetSystem(&ASystem);
  }
  TtmrOption Read() {
    Model.LoadOptionData();
    return Model.Data();
  }
  bool Write(const TtmrOption& AOption) {
    Model.LoadOptionData();
    Model.SetData(AOption);
    return Model.SaveOptionData();
  }
  TtmRegistryService Registry;
  TtmIniService Ini;
  TtmOptionService Options;
  TtmOptionModel Model;
};

// A general page with one box: "hide vessel hire, CEV and ILOHC"; the other general
// values are kept as shown and can be changed through Shown.
class FakeGeneralPage : public QWidget, public ItmOptionPage {
 public:
  FakeGeneralPage() {
    auto* layout = new QVBoxLayout(this);
    Box = new QCheckBox(QStringLiteral("Hide Vessel Hire, CEV and ILOHC"), this);
    layout->addWidget(Box);
  }
  QWidget* PageWidget() override { return this; }
  void SetOptionData(const TtmrOption& AOption) override {
    Shown = AOption.GeneralOption;
    Box->setChecked(Shown.IsHideVesselHireCEVILOHC);
  }
  void GetOptionData(TtmrOption& AOption) const override {
    AOption.GeneralOption = Shown;
    AOption.GeneralOption.IsHideVesselHireCEVILOHC = Box->isChecked();
  }
  TtmrGeneralOption Shown;
  QCheckBox* Box = nullptr;
};

// Whether the system information says the user has administrator rights (the
// file-association start-up step runs only then).
inline void SetAdministrator(TtmSystemModel& ASystem, bool AValue) {
  TtmrSystemInfo info = ASystem.Data();
  info.IsAdministration = AValue;
  ASystem.SetData(info);
}

// A key store of its own in a temporary folder for the remembered secrets,
// in place for its own lifetime.
struct ScopedKeyStore {
  ScopedKeyStore()
      : Store(Keys.filePath(QStringLiteral("a.key"))), Previous(tmDataProtection::SetKeyStore(&Store)) {}
  ~ScopedKeyStore() { tmDataProtection::SetKeyStore(Previous); }
  ScopedKeyStore(const ScopedKeyStore&) = delete;
  ScopedKeyStore& operator=(const ScopedKeyStore&) = delete;
  QTemporaryDir Keys;
  tmDataProtection::TmvFileKeyStore Store;
  tmDataProtection::TmvKeyStore* Previous;
};

// Every caption of a visible label or button fits its widget and the window.
void ExpectNoClippedText(QWidget& AWindow);
// Renders the window; saved as <name>.png when TM_UI_PNG_DIR is set. True when the
// picture is not empty.
bool RenderWindow(QWidget& AWindow, const QString& AName);

}  // namespace tmshelltest
