#include "shell/dialogs/tmOptionForm.h"

#include "common/runtime/tmError.h"
#include "common/system/tmSystemUtility.h"
#include "online/network/mvNetworkOptions.h"
#include "online/widgets/tmNetworkOptionsFrame.h"
#include "shell/dialogs/tmAdminForm.h"
#include "storage/option/tmIniService.h"
#include "storage/option/tmOptionModel.h"
#include "storage/option/tmOptionService.h"
#include "storage/option/tmRegistryService.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char* const kTabCaptions[] = {"General", "Personal Information", "Navigation", "Canal", "Network"};

void SetErrorIfNone(const char* AMessage) {
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                             QLatin1String(AMessage));
}

// The old default margins (days) and their replacements.
struct TCanalMargin {
  double TtmrCanalOption::*Field;
  double Old;
  double New;
};
const TCanalMargin kCanalMargins[] = {
    {&TtmrCanalOption::SuezCanalDelayTime, 14.0 / 24.0, 5.0 / 24.0},
    {&TtmrCanalOption::PanamaCanalDelayTime, 9.0 / 24.0, 21.0 / 24.0},
    {&TtmrCanalOption::KielCanalDelayTime, 7.5 / 24.0, 3.0 / 24.0},
};

// The first control of the page that Tab reaches (enabled, not hidden inside
// the page), following the window's tab order from the page; none when the page
// has no such control.
QWidget* FirstTabField(QWidget* APage) {
  for (QWidget* widget = APage->nextInFocusChain(); widget && widget != APage;
       widget = widget->nextInFocusChain()) {
    if (!APage->isAncestorOf(widget)) continue;
    if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
        widget->isVisibleTo(APage))
      return widget;
  }
  return nullptr;
}

}  // namespace

TtmOptionForm::TtmOptionForm(TtmSystemModel* ASystem, QWidget* AParent)
    : TtmTopMostForm(AParent),
      FRegistryService(std::make_unique<TtmRegistryService>()),
      FIniService(std::make_unique<TtmIniService>()),
      FOptionService(std::make_unique<TtmOptionService>()),
      FOptionModel(std::make_unique<TtmOptionModel>()),
      FNetworkOptions(std::make_unique<TmvNetworkOptions>()) {
  setObjectName(QStringLiteral("OptionForm"));
  setWindowTitle(QStringLiteral("Options"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setMinimumSize(403, 511);

  FOptionService->SetRegistry(FRegistryService.get());
  FOptionService->SetIni(FIniService.get());
  FOptionModel->SetService(FOptionService.get());
  FOptionModel->SetSystem(ASystem);
  FNetworkOptions->SetREG_KEY_Product(QLatin1String(TtmRegistry::kDefaultSubKey));
  FNetworkOptions->OnNetworkTest = [this] {
    if (OnNetworkTest) OnNetworkTest();
  };

  auto* root = new QVBoxLayout(this);
  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("Pages"));
  // Every tab caption shows whole: the dialog grows to the tab bar instead of scrolling it.
  FPages->setUsesScrollButtons(false);
  FPages->setElideMode(Qt::ElideNone);
  // A tab whose page is not installed stays out of sight, so the dialog never
  // opens on a blank page.
  for (int i = 0; i < kPageCount - 1; ++i) {
    auto* empty = new QWidget(FPages);
    FPages->addTab(empty, QLatin1String(kTabCaptions[i]));
    FPages->setTabEnabled(i, false);
    FPages->setTabVisible(i, false);
  }
  FNetworkFrame = new TNetworkOptionsFrame(*FNetworkOptions, FPages);
  FPages->addTab(FNetworkFrame, QLatin1String(kTabCaptions[kPageCount - 1]));
  root->addWidget(FPages, 1);

  auto* buttons = new QHBoxLayout;
  FTest = new QPushButton(QStringLiteral("Test"), this);
  FAdmin = new QPushButton(QStringLiteral("Admin"), this);
  FOK = new QPushButton(QStringLiteral("OK"), this);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FOK->setDefault(true);
  buttons->addWidget(FTest);
  buttons->addWidget(FAdmin);
  buttons->addStretch(1);
  buttons->addWidget(FOK);
  buttons->addWidget(FCancel);
  root->addLayout(buttons);
  connect(FOK, &QPushButton::clicked, this, &TtmOptionForm::OKClick);
  connect(FCancel, &QPushButton::clicked, this, &TtmOptionForm::reject);
  connect(FAdmin, &QPushButton::clicked, this, &TtmOptionForm::AdminClick);
  connect(FTest, &QPushButton::clicked, this, [this] {
    if (OnNetworkTest) OnNetworkTest();
  });
  connect(FPages, &QTabWidget::currentChanged, this, &TtmOptionForm::UpdateButtons);

  // Creation: the General tab is the active one, then the old canal margins are
  // corrected once.
  FPages->setCurrentIndex(ShownPage(int(TtmeOptionPage::tmeOpGeneral)));
  UpdateButtons();
  if (!CorrectCanalMargin()) TtmPopup::MsgError(GlobalError, true);
}

TtmOptionForm::~TtmOptionForm() {
  // The network page refers to the network options, which go before the children.
  delete FNetworkFrame;
}

void TtmOptionForm::GetOptionData(TtmrOption& AOption) const { AOption = FOptionModel->Data(); }

void TtmOptionForm::SetOptionData(const TtmrOption& AOption) {
  FOptionModel->SetData(AOption);
  FOptionModel->SaveOptionData();
  NotifyObservers();
}

void TtmOptionForm::SetPage(TtmeOptionPage AWhich, ItmOptionPage* APage) {
  const int index = int(AWhich);
  if (index < 0 || index >= kPageCount - 1) return;
  FPageFrames[index] = APage;
  QWidget* old = FPages->widget(index);
  const bool current = FPages->currentIndex() == index;
  FPages->removeTab(index);
  delete old;
  QWidget* widget = APage ? APage->PageWidget() : new QWidget(FPages);
  FPages->insertTab(index, widget, QLatin1String(kTabCaptions[index]));
  FPages->setTabEnabled(index, APage != nullptr);
  FPages->setTabVisible(index, APage != nullptr);
  if (current) FPages->setCurrentIndex(ShownPage(index));
  if (APage) APage->SetOptionData(FOptionModel->Data());
}

bool TtmOptionForm::Load() {
  if (!FOptionModel->LoadOptionData()) {
    SetErrorIfNone("Fail to load options.");
    return false;
  }
  TtmrOption option = FOptionModel->Data();
  for (ItmOptionPage* page : FPageFrames) {
    if (page) page->SetOptionData(option);
  }
  FNetworkOptions->SetActive(true);
  if (!FNetworkOptions->Active()) {
    SetErrorIfNone("Fail to load network options.");
    return false;
  }
  option.NetworkOption = FNetworkOptions->CommunicateInfo();
  FOptionModel->SetData(option);
  return true;
}

bool TtmOptionForm::Save() {
  FNetworkOptions->SaveSettings();
  const TtmrOption before = FOptionModel->Data();
  // A tab without a page keeps the stored part.
  TtmrOption option = before;
  for (ItmOptionPage* page : FPageFrames) {
    if (page) page->GetOptionData(option);
  }
  option.NetworkOption = FNetworkOptions->CommunicateInfo();
  FOptionModel->SetData(option);
  if (!FOptionModel->SaveOptionData()) {
    // What the program uses stays what is stored.
    FOptionModel->SetData(before);
    SetErrorIfNone("Fail to save options.");
    return false;
  }
  NotifyObservers();
  return true;
}

bool TtmOptionForm::CorrectCanalMargin() {
  if (!Load()) return false;
  if (TtmRegistryUtil::EnsureBool(QLatin1String(kCorrectCanalMarginValue), false)) return true;
  TtmrOption option = FOptionModel->Data();
  for (const TCanalMargin& margin : kCanalMargins) {
    double& value = option.CanalOption.*margin.Field;
    if (tmSystemUtility::IsSameValue(value, margin.Old)) value = margin.New;
  }
  FOptionModel->SetData(option);
  if (!FOptionModel->SaveOptionData()) {
    SetErrorIfNone("Fail to save options.");
    return false;
  }
  TtmRegistryUtil::SaveBool(QLatin1String(kCorrectCanalMarginValue), true);
  return true;
}

int TtmOptionForm::ShowModal(QWidget* AOwnerForm, int APageIndex) {
  FOwnerForm = AOwnerForm;
  int index = APageIndex;
  if (index < 0 || index >= kPageCount) {
    index = TtmRegistryUtil::EnsureInteger(QLatin1String(kOptionPageIndexValue), 0);
    if (index < 0 || index >= FPages->count()) index = 0;
  }
  FPages->setCurrentIndex(ShownPage(index));
  FormShow();
  const int result = TtmForm::ShowModal();
  TtmRegistryUtil::SaveInteger(QLatin1String(kOptionPageIndexValue), FPages->currentIndex());
  if (result == QDialog::Accepted && !Save()) TtmPopup::MsgError(GlobalError, true);
  FOwnerForm = nullptr;
  return result;
}

int TtmOptionForm::ShownPage(int AIndex) const {
  if (AIndex >= 0 && AIndex < FPages->count() && FPages->isTabVisible(AIndex)) return AIndex;
  for (int i = 0; i < FPages->count(); ++i) {
    if (FPages->isTabVisible(i)) return i;
  }
  return int(TtmeOptionPage::tmeOpNetwork);
}

void TtmOptionForm::FormShow() {
  if (!Load()) TtmPopup::MsgError(GlobalError, true);
  // The page itself takes no keys: its first field in tab order has the focus,
  // so that what the user types at once lands there.
  if (QWidget* page = FPages->currentWidget()) {
    QWidget* field = FirstTabField(page);
    (field ? field : page)->setFocus();
  }
  // The first showing takes the size the pages and buttons ask for, which the
  // window system's default (a share of the screen) may cut short.
  if (!FIsSized) {
    resize(sizeHint().expandedTo(minimumSize()));
    FIsSized = true;
  }
  if (FOwnerForm) move(FOwnerForm->geometry().center() - rect().center());
  UpdateButtons();
}

void TtmOptionForm::UpdateButtons() {
  FTest->setVisible(FPages->currentIndex() == int(TtmeOptionPage::tmeOpNetwork));
  FAdmin->setVisible(FNetworkOptions->AdminMode());
}

void TtmOptionForm::OKClick() {
  ItmOptionPage* general = FPageFrames[int(TtmeOptionPage::tmeOpGeneral)];
  if (!general) {
    accept();
    return;
  }
  TtmrOption shown = FOptionModel->Data();
  general->GetOptionData(shown);
  const bool hide = shown.GeneralOption.IsHideVesselHireCEVILOHC;
  if (hide == FOptionModel->Data().GeneralOption.IsHideVesselHireCEVILOHC || !hide ||
      TtmPopup::AskDeleteHireCevIlohc()) {
    accept();
    return;
  }
  // No: the box goes off again and the dialog stays.
  shown.GeneralOption.IsHideVesselHireCEVILOHC = false;
  general->SetOptionData(shown);
}

void TtmOptionForm::AdminClick() {
  if (FAdminForm && FAdminForm->ShowModal(this) == QDialog::Accepted) NotifyObservers();
}

void TtmOptionForm::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TtmTopMostForm::keyPressEvent(AEvent);
}
