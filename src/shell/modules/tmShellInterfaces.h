#pragma once

// What the data modules need of parts that live above them or are replaced in
// tests: the current workbook window, the communication component as the network
// module binds it, the updater, the embedded browser and the user report. The
// stand-ins below take the place of the updater (never updating) and of the
// browser (no page opens, so the callers' fallback acts) where a test wants them.

#include "model/service/tmOnlineInterfaces.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "vessellist/tmSessionCommunication.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TmvCommunicator;
struct TtmrVesselInfoViewSet;

// A workbook window as the data modules see it.
class ItmShellWindow {
 public:
  virtual ~ItmShellWindow() = default;
  virtual QWidget* Widget() = 0;
  // Closes the program through the workbook windows (the session is gone).
  virtual void AcExitBySystem() = 0;
};

// The main form's current workbook window; none while no window is open.
using TtmCurrentWindowProvider = std::function<ItmShellWindow*()>;

// The communication component of the distance client, as the network module binds it.
class ItmShellCommunication : public ItmCommunication, public ItmSessionCommunication {
 public:
  virtual void SetCommunicators(TmvCommunicator* ASession, TmvCommunicator* ASSOID,
                                TmvCommunicator* ATest) = 0;
  // The connection test of the options dialog; False without a connection test.
  virtual bool NetworkTest() = 0;
  // Raised when a request fails for network reasons.
  virtual void SetOnNetworkError(const std::function<void()>& AHandler) = 0;
};

// The program updater.
class ItmUpdate {
 public:
  virtual ~ItmUpdate() = default;
  virtual bool IsUpdating() = 0;
  virtual void ShowUpdateProgress() = 0;
  // Whether the user may replace the program's files.
  virtual bool IsPermissionAllowed() = 0;
  virtual void UpdateBasicFiles() = 0;
  virtual bool IsNeedUpdate() = 0;
  // True when the last check could not tell whether an update is there (the
  // service did not answer, its list was refused, the updater program is missing);
  // the user has been told why where that is the updater's part.
  virtual bool IsCheckFailed() = 0;
  virtual void Update(bool AAutoDownload) = 0;
  // Hides the update window; the update goes on.
  virtual void HideUpdateForm() {}
  // What installing an update needs of the program: closing every workbook window
  // through its own close sequence (False when one stays open) and the program's
  // finish sequence.
  virtual void SetProgramEnd(std::function<bool()> ACloseAllWindows, std::function<void()> AFinish) {
    (void)ACloseAllWindows;
    (void)AFinish;
  }
};

// An updater that never updates.
class TtmNoUpdate : public ItmUpdate {
 public:
  bool IsUpdating() override { return false; }
  void ShowUpdateProgress() override {}
  bool IsPermissionAllowed() override { return true; }
  void UpdateBasicFiles() override {}
  bool IsNeedUpdate() override { return false; }
  bool IsCheckFailed() override { return false; }
  void Update(bool) override {}
};

// The pages the library opens in the embedded browser or the system browser.
enum class TtmeLibraryPage {
  tmeLpCanalToll,
  tmeLpBunkerPrice,
  tmeLpPortInfo,
  tmeLpSECAList,
  tmeLpSECANotice,
  tmeLpWeather,
  tmeLpAboutUs,
  tmeLpFAQ,
  tmeLpSupport,
  tmeLpAnalysisHelp,
  tmeLpSyncHelp,
  tmeLpHomePage,
  tmeLpMyAccount,
  tmeLpQuickHelp
};

// What a page is filled with: a port name, the sheet's vessel (the canal toll),
// the client size of its embedded window and the control that window is shown
// over (none: the screen's middle). Pages of the system browser use neither.
struct TtmrLibraryPageRequest {
  QString PortName;
  TtmrVesselInfoViewSet VesselInfo;
  QSize Size;
  QWidget* Control = nullptr;
};

// The embedded browser of the library.
class ItmBrowser {
 public:
  virtual ~ItmBrowser() = default;
  // True when the page opened; False when it did not (no sign-in query could be
  // built, no browser window could be made).
  virtual bool OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest) = 0;
  // Opens the address in the system browser, with the sign-in query appended
  // when asked; False (nothing opens) when the query cannot be built, and when
  // no connection or no browser was there to take it (the user is told then).
  virtual bool OpenURL(const QString& AURL, bool AIsAddLoginQuery) = 0;
  // Loads the address as it is into a browser window of the size over the control.
  virtual bool LoadURL(const QString& AURL, int AWidth, int AHeight, QWidget* AOwnerControl) = 0;
  // Builds the address of the canal-toll calculator page for the port and the
  // vessel of the vessel section, for a window's own page view; False when it
  // cannot be built (no sign-in query; no browser).
  virtual bool BuildCanalTollURL(QString& AURL, const QString& APortName,
                                 const TtmrVesselInfoViewSet& AVesselInfoViewSet) {
    (void)AURL;
    (void)APortName;
    (void)AVesselInfoViewSet;
    return false;
  }
  // The SECA notice's "I do not want to see this notice anymore." was chosen.
  std::function<void()> OnDoNotShowAgain;
};

// A browser that opens nothing and builds no sign-in query (so addresses that
// need one do not open either); tests put it in the program's browser's place.
class TtmNoBrowser : public ItmBrowser {
 public:
  bool OpenPage(TtmeLibraryPage, const TtmrLibraryPageRequest&) override { return false; }
  bool OpenURL(const QString& AURL, bool AIsAddLoginQuery) override;
  bool LoadURL(const QString&, int, int, QWidget*) override { return false; }
  bool BuildCanalTollURL(QString&, const QString&, const TtmrVesselInfoViewSet&) override { return false; }
};

struct TtmrPersonalOption;

// The user-report dialog (bug and advice reports sent to the maker).
class ItmUserReport {
 public:
  virtual ~ItmUserReport() = default;
  virtual void SetPersonalOption(const TtmrPersonalOption& AOption) = 0;
  // Shown modally over the owner (none: the screen's middle); 1 when a report was
  // sent, 0 when the form could not be prepared, otherwise Cancel (2).
  virtual int ShowModal(QWidget* AOwner) = 0;
};
