#pragma once

// The program's find-port component on the library module: it feeds the
// maker's dialog (mvFindPortAndInfo.h) with the port table file of the
// program's port table, the session communicator (its identity and the signed
// in user make the port page's address) and the page views of the program's
// browser, runs it over a base form and keeps the chosen port.
// TtmFindPortTool is the dialog as the workbook window opens it from the find
// entries of the cargo and port rotation sections: shown over the window, the
// chosen port handed back as a port cell's value.

#include "sheetview/workbook/tmWorkbookToolOpener.h"
#include "tools/findport/mvFindPortAndInfo.h"

#include <functional>

class ItmEmbeddedPageViewFactory;
class TtmPTD;

class TtmFindPortAndInfo : public QObject {
  Q_OBJECT
 public:
  explicit TtmFindPortAndInfo(QObject* AOwner = nullptr);

  TtmPTD* PTD() const { return FPTD; }
  void SetPTD(TtmPTD* AValue) { FPTD = AValue; }
  // The program's communication as the dialog needs it: its session
  // communicator (none while the program has none), asked at each run.
  using TSessionCommunicator = std::function<TmvCommunicator*()>;
  void SetCommunication(TSessionCommunicator AValue) { FCommunication = std::move(AValue); }
  // The page views of the port-information pane (none: no page is requested).
  void SetPageViews(ItmEmbeddedPageViewFactory* AValue) { FFinder.SetPageViews(AValue); }

  // Hands the port table file and the session communicator to the dialog's
  // component and runs it over ABaseForm; 1 when the user confirmed a port
  // (or pressed OK without a row), 0 otherwise.
  int ShowModal(QWidget* ABaseForm);
  // The port confirmed by the last run; none after any other end.
  const _PTD_PORT* GetSelectedPort() const { return FFinder.GetSelectedPort(); }
  TmvFindPortAndInfo& Finder() { return FFinder; }

 private:
  TtmPTD* FPTD = nullptr;
  TSessionCommunicator FCommunication;
  TmvFindPortAndInfo FFinder;
};

class TtmFindPortTool : public ItmWorkbookToolWindow {
 public:
  TtmFindPortTool(TtmFindPortAndInfo& AFindPort, QWidget* AOwner) : FFindPort(AFindPort), FOwner(AOwner) {}

  // Over the call's window (else the owner it was made for).
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override;
  // The confirmed port as a table port; False without one.
  bool GetSelectedPort(TtmrPortViewData& APort) const override;

 private:
  TtmFindPortAndInfo& FFindPort;
  QPointer<QWidget> FOwner;
  int FResult = 0;
};
