/*
 * Builds the chain of modules, starts them in order and takes them down in reverse. Each module is
 * constructed with references to earlier ones, so creation, start and destruction all depend on
 * the same order. The caller runs Initialize separately, after CreateShellModules has returned.
 */
#include "shell/modules/tmShellModules.h"

#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"

TtmShellModules::~TtmShellModules() {
  // The later modules refer to the earlier ones: they go first.
  Service.reset();
  // Session was given a pointer to this module by SetLibrary, so Session's destructor must not use
  // it.
  Library.reset();
  Session.reset();
  Network.reset();
  // Goes before Net because it refers to Net's connection test.
  OwnCommunication.reset();
  Net.reset();
}

bool TtmShellModules::Initialize(const TtmrSystemInfo& ASystemInfo) {
  // The chain stops at the first False: if Session fails, Library and Service are not started, and
  // Network is not undone here.
  return Network->Initialize(ASystemInfo) && Session->Initialize() && Library->Initialize() &&
         Service->Initialize();
}

std::unique_ptr<TtmShellModules> CreateShellModules(TtmOptionForm& AOptionForm,
                                                    ItmShellCommunication* ACommunication,
                                                    TtmCurrentWindowProvider ACurrentWindow,
                                                    TtmAdminForm* AAdminForm,
                                                    std::unique_ptr<TtmVLS> AVLS) {
  auto modules = std::make_unique<TtmShellModules>();
  modules->Net = std::make_unique<TdmNet>();
  if (!ACommunication) {
    // Made only when the caller gave none; a given component stays the caller's and must outlive
    // the modules.
    modules->OwnCommunication = std::make_unique<TtmShellCommunication>(modules->Net->ConnectionTest);
    ACommunication = modules->OwnCommunication.get();
  }
  modules->Network =
      std::make_unique<TtmDMNetwork>(*modules->Net, AOptionForm, *ACommunication, ACurrentWindow);
  modules->Session = std::make_unique<TtmDMSession>(*modules->Network, ACurrentWindow);
  modules->Library = std::make_unique<TtmDMLibrary>(*modules->Net, *modules->Network,
                                                    *modules->Session, AOptionForm, std::move(AVLS));
  // Session and Library need each other. Session is made first, so its link to Library can only be
  // set now.
  modules->Session->SetLibrary(modules->Library.get());
  modules->Service = std::make_unique<TtmDMService>(*modules->Network, *modules->Session,
                                                    *modules->Library, AOptionForm);
  if (AAdminForm) {
    // Captures the module's own address, which stays the same when the owning pointer is returned.
    // The handler must not run after the modules are destroyed.
    TtmDMNetwork* network = modules->Network.get();
    AAdminForm->OnApplyNetworkOptions = [network] { network->ApplyNetworkOptions(); };
    AOptionForm.SetAdminForm(AAdminForm);
  }
  return modules;
}
