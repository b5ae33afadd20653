#pragma once

// The session module: the session component with its periodic check. After every
// sign-in the vessel list is loaded; when that works the six-hourly session check
// starts and the session observers are told on a later turn. When it fails, "Cannot
// load VLS file." is recorded as an error (not fatal) and shown once on the next turn.
// After every sign-out the vessel-list cache is written and, whatever that did, the
// check stops and the observers are told. The check asks the service for the
// single-sign-on id; "Error: No Login" closes the current workbook window's program
// (AcExitBySystem), then the updater is asked silently.

#include "common/runtime/tmObserver.h"
#include "shell/modules/tmShellInterfaces.h"
#include "vessellist/tmSession.h"

#include <QObject>
#include <QTimer>

class QWidget;
class TtmDMLibrary;
class TtmDMNetwork;

class TtmDMSession : public QObject {
 public:
  static constexpr int kSessionCheckInterval = 21600000;  // six hours
  static constexpr char kRegistryPath[] = "Software\\Mavrel\\Tallymar";

  TtmDMSession(TtmDMNetwork& ANetwork, TtmCurrentWindowProvider ACurrentWindow,
               QObject* AOwner = nullptr);

  TtmSession& Session() { return FSession; }
  QTimer& SessionCheckTimer() { return FSessionCheckTimer; }
  // The library module, made after this one: its vessel list and updater.
  void SetLibrary(TtmDMLibrary* ALibrary) { FLibrary = ALibrary; }

  // Loads the remembered sign-in settings; a fatal "Cannot load session." otherwise,
  // also when a registry hive cannot be read or written (the file and why follow).
  bool Initialize();
  // Signs in silently when automatic sign-in is set and a user id and password are
  // remembered and can be read; False otherwise. When automatic sign-in is set but
  // cannot run, the log says why and no request goes out: the first window's Sign In
  // then asks as at a first sign-in.
  bool AutoSignIn();
  // Shows the sign-in dialog over the window (not a second one while it shows);
  // answers whether signed on afterwards.
  bool ShowSignIn(QWidget* AWindow);
  bool SignOut();
  bool GetIsSignOn() const { return FSession.GetIsSignOn(); }
  bool IsShowingSignIn() const { return FIsShowingSignIn; }

  template <class T>
  int AttachObserver(T* AObject, void (T::*AMethod)()) { return FSubject.AttachObserver(AObject, AMethod); }
  template <class T>
  bool DetachObserver(T* AObject, void (T::*AMethod)()) { return FSubject.DetachObserver(AObject, AMethod); }
  int AttachObserver(const TtmPullObserver& AObserver) { return FSubject.AttachObserver(AObserver); }
  bool DetachObserver(const TtmPullObserver& AObserver) { return FSubject.DetachObserver(AObserver); }
  void NotifyObservers() { FSubject.NotifyObservers(); }

  // The timer's handler.
  void SessionCheckTimerTimer();

 private:
  void SessionSignIn();
  void SessionSignOut();
  void ShowPendingError(const QVariant& AParam);

  TtmDMNetwork& FNetwork;
  TtmCurrentWindowProvider FCurrentWindow;
  TtmDMLibrary* FLibrary = nullptr;
  TtmSession FSession;
  QTimer FSessionCheckTimer;
  TtmPullSubject FSubject{true};
  bool FIsShowingSignIn = false;
};
