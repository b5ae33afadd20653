/*
 * Runs one distance request at a time: ShowModal checks the ports, then lets the progress window,
 * or RunStraight when none is set, call Run, which makes the request through the sheet view model.
 * The capacity flag reaches the caller's reference as ShowModal ends.
 */
#include "sheetview/tabs/GetDistance.h"

#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "sheetview/tmShellIntf.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <exception>

namespace {

constexpr int kSuccess = 1;
constexpr int kRefused = 2;
constexpr int kFailed = 3;

}  // namespace

int TtmGetDistanceForm::ShowModal(TtmSheetViewModel* ASheetViewModel, QWidget* AWorkbookForm,
                                  bool& AIsNotEnoughPortItemCapacity, bool AIsSilent) {
  FIsNotEnoughPortItemCapacity = false;
  AIsNotEnoughPortItemCapacity = false;
  // Answered before the guard below exists, so a refused nested call does not clear the running
  // flag of the request in progress.
  if (FIsRunning) return kRefused;
  FIsRunning = true;
  FSheetViewModel = ASheetViewModel;
  FWorkbookForm = AWorkbookForm;
  FIsSilent = AIsSilent;
  // The destructor runs on each later way out, exceptions too: it copies the capacity flag to the
  // caller and frees the form for the next request.
  struct TEnd {
    TtmGetDistanceForm* Form;
    bool& Flag;
    ~TEnd() {
      Flag = Form->FIsNotEnoughPortItemCapacity;
      Form->FIsRunning = false;
    }
  } end{this, AIsNotEnoughPortItemCapacity};

  if (!ASheetViewModel->GetIsEnoughPortForGetDistance()) {
    if (!AIsSilent) {
      TtmPopup::Msg(TtmUserMessage::MsgRequiredTwoMorePortForGetDistance(),
                    TMsgDlgType::mtInformation, AWorkbookForm);
    }
    return kRefused;
  }
  if (ASheetViewModel->GetPortDataSet().IsMalformedPort) {
    if (!AIsSilent) {
      TtmPopup::Msg(TtmUserMessage::MsgCannotExecuteGetDistanceWithInvalidPort(),
                    TMsgDlgType::mtWarning, AWorkbookForm);
    }
    return kRefused;
  }
  const auto run = [this](int& AModalResult) { Run(AModalResult); };
  if (!FProgressWindow) return ItmProgressLink::RunStraight(run);
  return FProgressWindow(AWorkbookForm, run);
}

// Without a window the caller still gets a code: an exception is logged and becomes 3, whatever
// ARun had put in result.
int ItmProgressLink::RunStraight(const std::function<void(int& AModalResult)>& ARun) {
  int result = 0;
  try {
    ARun(result);
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Get Distance failed: %1").arg(QString::fromLocal8Bit(e.what())),
                 QStringLiteral("TtmGetDistanceForm"));
    return kFailed;
  } catch (...) {
    TtmLog::Warn(QStringLiteral("Get Distance failed with an unknown error."), QStringLiteral("TtmGetDistanceForm"));
    return kFailed;
  }
  return result;
}

void TtmGetDistanceForm::Run(int& AModalResult) {
  if (!FIsSilent) FSheetViewModel->PushUndoPoint(QString());
  bool isSuccess = false;
  try {
    isSuccess = FSheetViewModel->ExecuteGetDistance(FIsNotEnoughPortItemCapacity);
  } catch (...) {
    // Taken back before the exception travels on; a silent run pushed no point, so popping here
    // would remove an earlier one.
    if (!FIsSilent) FSheetViewModel->PopUndoPoint();
    AModalResult = kFailed;
    throw;
  }
  if (!FIsSilent && !isSuccess) FSheetViewModel->PopUndoPoint();
  AModalResult = isSuccess ? kSuccess : kFailed;
}
