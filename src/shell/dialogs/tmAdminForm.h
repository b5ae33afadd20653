#pragma once

// "Admin Tools": chooses the endpoint of the online service, the main service
// server, one of four test servers or a custom address. The choice is kept in the
// registry ("ServiceServer" under the product key, "UserDefineIP" under the maker's
// network key); after OK the owner re-applies the network options. Registry failures
// are ignored.

#include "ui/tmForm.h"

#include <array>
#include <functional>

class QLineEdit;
class QRadioButton;

class TtmAdminForm : public TtmTopMostForm {
  Q_OBJECT
 public:
  static constexpr char kServiceServerValue[] = "ServiceServer";
  static constexpr char kUserDefineIPValue[] = "UserDefineIP";
  static constexpr char kNetworkKey[] = "Software\\Mavrel\\Mavrel Network\\";
  static constexpr int kMaxAddressLength = 100;

  explicit TtmAdminForm(QWidget* AParent = nullptr);

  // Re-applies the network options after a saved choice (the network module's).
  std::function<void()> OnApplyNetworkOptions;

  // Shows the dialog over the owner; with OK saves the choice and re-applies the
  // network options. Answers the modal result.
  int ShowModal(QWidget* AOwnerForm);
  using TtmForm::ShowModal;
  // The caption of the stored choice: a radio button's, or "Custom Address (address)".
  void GetServerCaption(QString& ACaption) const;

  // The buttons in their order: Service Server, Test Server1..4, Custom Address.
  QRadioButton* ServerButton(int AIndex) const { return FServers[AIndex]; }
  QLineEdit* AddressEdit() const { return FAddress; }

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  // Index of the button that a stored "ServiceServer" value checks.
  static int ButtonOfValue(int AValue);
  void LoadChoice();
  void SaveChoice();
  void UpdateAddressEnabled();

  std::array<QRadioButton*, 6> FServers{};
  QLineEdit* FAddress = nullptr;
  QWidget* FOwnerForm = nullptr;
};
