#pragma once

// The network module: the sign-in component and the communication component, bound
// at creation to the communicators of the network components and to the network
// options of the options dialog. A network failure of the communication component
// opens the options dialog on its Network page over the current workbook window.
// The addresses the notice pop-up's window goes to are handed to the browser
// commands of the main form (its page links).

#include "common/types/tmType.h"
#include "online/network/mvSignIn.h"
#include "shell/modules/tmShellInterfaces.h"

#include <QObject>

class ItmBrowserCommand;
class TdmNet;
class TtmOptionForm;

class TtmDMNetwork : public QObject {
 public:
  // ACommunication: the communication component (not owned).
  TtmDMNetwork(TdmNet& ANet, TtmOptionForm& AOptionForm, ItmShellCommunication& ACommunication,
               TtmCurrentWindowProvider ACurrentWindow, QObject* AOwner = nullptr);

  TmvSignIn& SignIn() { return FSignIn; }
  ItmShellCommunication& Communication() { return FCommunication; }

  // Hands the application's system information to the communication component.
  bool Initialize(const TtmrSystemInfo& ASystemInfo);
  // Re-reads the network options and gives every communicator and the connection test
  // the new settings (after the admin dialog's OK).
  void ApplyNetworkOptions();
  // Shows the options dialog on the Network page over the current workbook window.
  void ShowNetworkOptions();
  // The main form's browser commands (set once the main form is made; none before).
  void SetBrowserCommand(ItmBrowserCommand* ACommand) { FBrowserCommand = ACommand; }

 private:
  void NetworkCreate();
  void BindNetworkInfo();

  TdmNet& FNet;
  TtmOptionForm& FOptionForm;
  ItmShellCommunication& FCommunication;
  TtmCurrentWindowProvider FCurrentWindow;
  TmvSignIn FSignIn;
  ItmBrowserCommand* FBrowserCommand = nullptr;
};
