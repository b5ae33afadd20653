#pragma once

// The maker's network components of the program, one of each: the port table file,
// the three service communicators (session, single sign-on, and the test
// communicator with its shorter limits), the ECA polygon file and the connection
// test, the port table's download through the session communicator, the program
// updater and the notice pop-up. Bound by the network and library modules; no code
// of its own. The vessel-list client joins with its subsystem.

#include "online/comm/mvConnectionTest.h"
#include "online/geo/mvPGNFile.h"
#include "online/network/mvCommunicator.h"
#include "online/ptd/mvPTDDownload.h"
#include "online/ptd/mvPTDFile.h"
#include "shell/web/mvNoticePopup.h"
#include "shell/update/mvUpdater.h"

#include <QObject>

class TdmNet : public QObject {
 public:
  explicit TdmNet(QObject* AOwner = nullptr);

  TmvPTDFile PTDFile;
  TmvCommunicator SessionCommunicator;
  TmvCommunicator SSOIDCommunicator;
  TmvCommunicator TestCommunicator;
  // What the port table file downloads with: the session communicator.
  TmvCommunicatorPortDownload PortDownload{SessionCommunicator};
  TmvPGNFile PGNFile;
  TmvConnectionTest ConnectionTest;
  TmvNoticePopup NoticePopup;
  TmvUpdater Updater;
};
