#include "shell/modules/DMNetwork.h"

#include "online/network/mvNetworkOptions.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/dialogs/tmOptionPage.h"
#include "shell/modules/NetCommon.h"
#include "shell/tmShellInterfaces.h"

TtmDMNetwork::TtmDMNetwork(TdmNet& ANet, TtmOptionForm& AOptionForm,
                           ItmShellCommunication& ACommunication,
                           TtmCurrentWindowProvider ACurrentWindow, QObject* AOwner)
    : QObject(AOwner),
      FNet(ANet),
      FOptionForm(AOptionForm),
      FCommunication(ACommunication),
      FCurrentWindow(std::move(ACurrentWindow)) {
  NetworkCreate();
}

void TtmDMNetwork::NetworkCreate() {
  for (TmvCommunicator* communicator :
       {&FNet.SessionCommunicator, &FNet.SSOIDCommunicator, &FNet.TestCommunicator}) {
    communicator->SignInModel = &FSignIn;
  }
  BindNetworkInfo();
  FNet.PTDFile.SetCommunicator(&FNet.PortDownload);
  FSignIn.SetNetworkOptions(FOptionForm.NetworkOptions());
  FCommunication.SetCommunicators(&FNet.SessionCommunicator, &FNet.SSOIDCommunicator,
                                  &FNet.TestCommunicator);
  FCommunication.SetOnNetworkError([this] { ShowNetworkOptions(); });
  // A link of the notice goes to the main form; what it answers is not needed.
  FNet.NoticePopup.OnChromeEvent = [this](QObject*, const QString& AURL) {
    if (!FBrowserCommand) return;
    QString command;
    QString argument;
    FBrowserCommand->ExecuteBrowserCommand(AURL, command, argument);
  };
  FOptionForm.OnNetworkTest = [this] {
    // The test communicator reads the values shown on the page right now.
    FOptionForm.NetworkOptions()->CommunicateInfoforTest();
    FCommunication.NetworkTest();
  };
}

void TtmDMNetwork::BindNetworkInfo() {
  // The network options refresh these records in place.
  TmvNetworkOptions* options = FOptionForm.NetworkOptions();
  FNet.SessionCommunicator.CommunicateInfo = &options->CommunicateInfo();
  FNet.SSOIDCommunicator.CommunicateInfo = &options->CommunicateInfo();
  FNet.TestCommunicator.CommunicateInfo = &options->CommunicateInfoforTest();
  FCommunication.SetConnectionTestNetworkOptions(options);
}

bool TtmDMNetwork::Initialize(const TtmrSystemInfo& ASystemInfo) {
  // The session copies the sign-in component's product code and build into the
  // system information at every binding: they must be the program's.
  FSignIn.SetProductCode(ASystemInfo.ProductCode);
  FSignIn.SetPRODUCT_BUILD(ASystemInfo.VersionInfo.FileVersion);
  FCommunication.SetSystemInfo(ASystemInfo);
  return true;
}

void TtmDMNetwork::ApplyNetworkOptions() {
  FOptionForm.NetworkOptions()->SetActive(true);
  BindNetworkInfo();
}

void TtmDMNetwork::ShowNetworkOptions() {
  ItmShellWindow* window = FCurrentWindow ? FCurrentWindow() : nullptr;
  FOptionForm.ShowModal(window ? window->Widget() : nullptr, int(TtmeOptionPage::tmeOpNetwork));
}
