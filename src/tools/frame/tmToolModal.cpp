// The modal steps, the formats and the one-edit values of the tool window frame.
#include "tools/frame/tmToolFrame.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "ui/tmPopup.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cstdint>
#include <exception>

namespace {

const QString kToolModalSource = QStringLiteral("TtmToolModal");

bool Finish(const TtmToolForm& AForm, const TtmrToolSteps& ASteps, bool AIsCommit) {
  if (ASteps.Finish) return ASteps.Finish(AIsCommit);
  if (AIsCommit && ASteps.SheetViewModel) ASteps.SheetViewModel->PushUndoPoint(AForm.windowTitle());
  return ASteps.ToolViewModel->Deactivate(AIsCommit);
}

// A refused activation. A view model that became active before a later step of
// its activation failed is deactivated without apply, so that no tool stays
// active on the sheet; its error stays the one the user is told.
int Refuse(const TtmrToolSteps& ASteps) {
  if (ASteps.ToolViewModel->IsActivated()) {
    const TtmError reason = GlobalError;
    ASteps.ToolViewModel->Deactivate(false);
    GlobalError = reason;
  }
  switch (ASteps.Refusal) {
    case TtmeToolRefusal::ShowError:
      TtmPopup::MsgError(GlobalError, true);
      return mrAbort;
    case TtmeToolRefusal::SilentAbort:
      // Nothing is said now, so nothing may be said by the next box either.
      GlobalError.Clear();
      return mrAbort;
    case TtmeToolRefusal::SilentNone:
      GlobalError.Clear();
      return mrNone;
  }
  return mrAbort;
}

}  // namespace

int TtmToolModal::Run(TtmToolForm& AForm, const TtmrToolSteps& ASteps) {
  TtmViewModel* tool = ASteps.ToolViewModel;
  if (!tool) return mrAbort;
  if (!(ASteps.Activate ? ASteps.Activate() : tool->Activate())) return Refuse(ASteps);

  // From here the view model is deactivated, without commit, also when a step
  // throws; the exception then goes on to the caller.
  bool isAttached = false;
  bool isCompleted = false;
  struct Unwind {
    TtmViewModel* tool;
    const TtmPullObserver& observer;
    bool& isAttached;
    bool& isCompleted;
    ~Unwind() {
      if (isCompleted) return;
      try {
        if (isAttached) tool->DetachObserver(observer);
        if (tool->IsActivated()) tool->Deactivate(false);
      } catch (const std::exception& e) {
        TtmLog::Warn(QStringLiteral("Deactivate after an error: %1").arg(QString::fromUtf8(e.what())),
                     kToolModalSource);
      }
    }
  } unwind{tool, ASteps.Observer, isAttached, isCompleted};

  if (ASteps.Load) ASteps.Load();
  tool->AttachObserver(ASteps.Observer);
  isAttached = true;
  ASteps.Observer.Call();
  // Every edit in the window is a committed write of the view model, which
  // counts it: the count as the window opens tells whether the user changed
  // anything there.
  const std::int32_t opened = tool->UpdateCount();
  int result = AForm.ShowModal();
  // done() sends no close event: the observer goes as soon as the show returns.
  tool->DetachObserver(ASteps.Observer);
  isAttached = false;
  const bool isCommit = result == mrOk && tool->UpdateCount() != opened;
  if (!Finish(AForm, ASteps, isCommit)) {
    if (ASteps.ShowsFinishError) {
      TtmPopup::MsgError(GlobalError, true);
    } else {
      GlobalError.Clear();
    }
    result = mrAbort;
  }
  isCompleted = true;
  return result;
}

// --- Formats and values -----------------------------------------------------------

TtmrToolFormats TtmrToolFormats::Of(const TtmWorkbookCustomViewModel* AWorkbook) {
  TtmrToolFormats formats;
  if (!AWorkbook) return formats;
  formats.DecimalPlace = AWorkbook->GetDecimalPlace();
  formats.CurrencyFormat = AWorkbook->GetCurrencyFormat();
  formats.EditFormat = AWorkbook->GetEditFormat();
  return formats;
}

TtmrToolFormats TtmrToolFormats::Of(const TtmDMWorkbook* AWorkbook) {
  return Of(AWorkbook ? AWorkbook->WorkbookViewModel() : nullptr);
}

TtmViewData TtmToolEdit::ValueOf(const TtmToolCurrencyEdit* AEdit) {
  if (AEdit) return AEdit->Cell();
  TtmViewData empty;
  empty.SetNull();
  return empty;
}

TtmViewData TtmToolEdit::ValueOf(const QAbstractButton* AButton) {
  TtmViewData data;
  data.SetBoolean(AButton && AButton->isChecked());
  return data;
}

TtmViewData TtmToolEdit::TextOf(const QLineEdit* AEdit) {
  TtmViewData data;
  if (AEdit && !AEdit->text().isEmpty()) {
    data.SetString(AEdit->text());
  } else {
    data.SetNull();
  }
  return data;
}
