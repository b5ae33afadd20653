/*
 * Feeds the dialog's component its port table and communicator afresh before each run, and lets
 * the workbook tool read the chosen port afterwards.
 */
#include "tools/findport/tmFindPortAndInfo.h"

#include "online/ptd/tmPTD.h"
#include "ui/dialogs/mvMsgBox.h"

TtmFindPortAndInfo::TtmFindPortAndInfo(QObject* AOwner) : QObject(AOwner) {}

int TtmFindPortAndInfo::ShowModal(QWidget* ABaseForm) {
  FFinder.SetPTDFile(FPTD ? FPTD->PTD() : nullptr);
  FFinder.SetCommunicator(FCommunication ? FCommunication() : nullptr);
  FFinder.ShowModal(ABaseForm);
  return FFinder.ModalResult();
}

int TtmFindPortTool::ShowModal(const TtmrWorkbookToolArgs& AArgs) {
  FResult = FFindPort.ShowModal(AArgs.Window ? AArgs.Window : FOwner.data());
  return FResult;
}

bool TtmFindPortTool::GetSelectedPort(TtmrPortViewData& APort) const {
  // OK without a selected row also gives no port, and APort then stays unchanged.
  const _PTD_PORT* port = FResult == mrOk ? FFindPort.GetSelectedPort() : nullptr;
  if (!port) return false;
  APort.SetPort(port);
  return true;
}
