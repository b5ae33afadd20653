#pragma once

// The program's long-lived non-visual parts, made in this order by one function, each
// binding to the ones made before it: the network components, the network module,
// the session module, the library module and the service module. The options
// dialog is made before them; the communication component is the distance client's
// (tests may give another); the current workbook window comes from a provider the
// main form fills.

#include "shell/modules/DMLibrary.h"
#include "shell/modules/DMNetwork.h"
#include "shell/modules/DMService.h"
#include "shell/modules/DMSession.h"
#include "shell/modules/NetCommon.h"
#include "shell/modules/tmShellCommunication.h"

#include <memory>

class TtmAdminForm;
class TtmOptionForm;

struct TtmShellModules {
  std::unique_ptr<TdmNet> Net;
  // The program's communication component, when none was given.
  std::unique_ptr<TtmShellCommunication> OwnCommunication;
  std::unique_ptr<TtmDMNetwork> Network;
  std::unique_ptr<TtmDMSession> Session;
  std::unique_ptr<TtmDMLibrary> Library;
  std::unique_ptr<TtmDMService> Service;

  // The main form's start-up: network, session, library and service in this order;
  // False at the first failure (GlobalError then says why).
  bool Initialize(const TtmrSystemInfo& ASystemInfo);

  ~TtmShellModules();
};

// ACommunication: none for the distance client's communication component. AAdminForm,
// when given, re-applies the network options through the network module after its OK.
// AVLS: the program-side vessel list (the product's own when none).
std::unique_ptr<TtmShellModules> CreateShellModules(TtmOptionForm& AOptionForm,
                                                    ItmShellCommunication* ACommunication,
                                                    TtmCurrentWindowProvider ACurrentWindow,
                                                    TtmAdminForm* AAdminForm = nullptr,
                                                    std::unique_ptr<TtmVLS> AVLS = nullptr);
