/*
 * Lets the user pick the server the program talks to and keeps the choice in the registry.
 * ShowModal loads the stored choice into the buttons, runs the dialog and, on OK, saves the choice
 * and calls OnApplyNetworkOptions; Cancel and Escape leave the registry choice unsaved. Button
 * positions and stored numbers differ, so kValues translates one way when saving and ButtonOfValue
 * the other way when loading.
 */
#include "shell/dialogs/tmAdminForm.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/widgets/tmTextCap.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using A = tmBuiltInSettings::TtmeMakerAddress;

constexpr int kCustomButton = 5;

// The captions, kValues and FServers share one index, and the custom entry comes last at
// kCustomButton, so a new server needs an entry at the same place in each.
const char* const kCaptions[] = {"Service Server", "Test Server1", "Test Server2",
                                 "Test Server3",   "Test Server4", "Custom Address"};

// The stored values of the buttons: 0 main server, 2 to 5 the test servers, 1 custom.
constexpr int kValues[] = {0, 2, 3, 4, 5, 1};

QString ButtonCaption(int AIndex) {
  static const A kTestHosts[] = {A::maTestEndpoint1, A::maTestEndpoint2, A::maTestEndpoint3,
                                 A::maTestHost};
  QString caption = QLatin1String(kCaptions[AIndex]);
  // Only the test servers show their host, and kTestHosts starts at button 1: button 2 takes entry
  // 1.
  if (AIndex >= 1 && AIndex <= 4)
    caption += QStringLiteral(" (%1)").arg(tmBuiltInSettings::Address(kTestHosts[AIndex - 1]));
  return caption;
}

QString ProductKey() { return QLatin1String(TtmRegistry::kDefaultSubKey); }

}  // namespace

TtmAdminForm::TtmAdminForm(QWidget* AParent) : TtmTopMostForm(AParent) {
  setObjectName(QStringLiteral("AdminForm"));
  setWindowTitle(QStringLiteral("Admin Tools"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* root = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Choose Server"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  root->addWidget(title);
  for (int i = 0; i < int(FServers.size()); ++i) {
    FServers[i] = new QRadioButton(ButtonCaption(i), this);
    FServers[i]->setObjectName(QStringLiteral("Server%1").arg(i));
    connect(FServers[i], &QRadioButton::clicked, this, &TtmAdminForm::UpdateAddressEnabled);
    root->addWidget(FServers[i]);
  }
  FAddress = new QLineEdit(this);
  FAddress->setObjectName(QStringLiteral("CustomAddress"));
  TtmTextCap::Set(FAddress, kMaxAddressLength);
  FAddress->setMinimumWidth(320);
  root->addWidget(FAddress);
  auto* example = new QLabel(QStringLiteral("e.g. https://service.example.com/MLSystem/Listener"), this);
  root->addWidget(example);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TtmAdminForm::reject);
  root->addWidget(buttons);
  // Ties the dialog's size to the layout's size hint, so the user cannot resize it.
  root->setSizeConstraint(QLayout::SetFixedSize);
}

// The reverse of kValues: stored 2 to 5 give buttons 1 to 4, so 3 checks Test Server2. The value 1
// and any unknown number select the custom button.
int TtmAdminForm::ButtonOfValue(int AValue) {
  if (AValue == 0) return 0;
  if (AValue >= 2 && AValue <= 5) return AValue - 1;
  return kCustomButton;
}

void TtmAdminForm::UpdateAddressEnabled() { FAddress->setEnabled(FServers[kCustomButton]->isChecked()); }

void TtmAdminForm::LoadChoice() {
  const int value = TtmRegistryUtil::EnsureInteger(QLatin1String(kServiceServerValue), 0, ProductKey());
  FServers[ButtonOfValue(value)]->setChecked(true);
  FAddress->setText(TtmRegistryUtil::EnsureString(QLatin1String(kUserDefineIPValue), QString(),
                                                  QLatin1String(kNetworkKey)));
  // setChecked does not emit clicked, so the address field has to be updated here.
  UpdateAddressEnabled();
}

void TtmAdminForm::SaveChoice() {
  TtmRegistryUtil::SaveString(QLatin1String(kUserDefineIPValue), FAddress->text(),
                              QLatin1String(kNetworkKey));
  // Starts as custom and is replaced only if one of the first five buttons is checked. The address
  // above is saved whatever the choice, so it is kept while another server is in use.
  int value = 1;
  for (int i = 0; i < kCustomButton; ++i) {
    if (FServers[i]->isChecked()) value = kValues[i];
  }
  TtmRegistryUtil::SaveInteger(QLatin1String(kServiceServerValue), value, ProductKey());
}

int TtmAdminForm::ShowModal(QWidget* AOwnerForm) {
  FOwnerForm = AOwnerForm;
  LoadChoice();
  adjustSize();
  // The size has to be settled first, as centring depends on it. With the owner's centre at (500,
  // 400) and a dialog of 340 by 300, whose own centre is (169, 149), the corner goes to (331,
  // 251).
  if (FOwnerForm) move(FOwnerForm->geometry().center() - rect().center());
  const int result = TtmForm::ShowModal();
  if (result == QDialog::Accepted) {
    // Saving comes before the callback, so the options are re-applied after the new choice has
    // been written.
    SaveChoice();
    if (OnApplyNetworkOptions) OnApplyNetworkOptions();
  }
  FOwnerForm = nullptr;
  return result;
}

// Reads the registry and not the checked button, so a selection that was cancelled does not show
// up in the caption.
void TtmAdminForm::GetServerCaption(QString& ACaption) const {
  const int value = TtmRegistryUtil::EnsureInteger(QLatin1String(kServiceServerValue), 0, ProductKey());
  const int button = ButtonOfValue(value);
  if (button != kCustomButton) {
    ACaption = FServers[button]->text();
    return;
  }
  ACaption = QStringLiteral("%1 (%2)").arg(
      QLatin1String(kCaptions[kCustomButton]),
      TtmRegistryUtil::EnsureString(QLatin1String(kUserDefineIPValue), QString(),
                                    QLatin1String(kNetworkKey)));
}

void TtmAdminForm::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TtmTopMostForm::keyPressEvent(AEvent);
}
