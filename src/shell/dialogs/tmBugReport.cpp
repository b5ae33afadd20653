#include "shell/dialogs/tmBugReport.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "shell/dialogs/BugReportForm.h"
#include "vessellist/tmSessionCommunication.h"

#include <QLineEdit>

#include <memory>

TtmBugReport::TtmBugReport(QObject* AOwner) : QObject(AOwner) {}

TtmBugReport::~TtmBugReport() = default;

TBugReportForm* TtmBugReport::Form() const { return FForm.data(); }

int TtmBugReport::ShowModal(QWidget* AOwner) {
  if (!Communication) return 0;
  auto form = std::make_unique<TBugReportForm>(AOwner);
  FForm = form.get();
  form->ProductName = Communication->GetSystemInfo().VersionInfo.ProductName;
  form->Communicator = Communication->SessionCommunicator();
  form->edtCompany->setText(FPersonalOptionData.Company);
  form->edtName->setText(FPersonalOptionData.Name);
  form->edtEmail->setText(FPersonalOptionData.Email);
  // Over the owner (else the main form), moved onto its monitor when it does not fit.
  mvUtilsForUI::CenterFormOnControl(form.get(), AOwner);
  // The form's own showing puts stay-on-top windows (browser windows among
  // them) behind it while it is up.
  const int result = form->ShowModal();
  FPersonalOptionData = TtmrPersonalOption();
  // An owner destroyed meanwhile took its child along.
  if (!FForm) (void)form.release();
  return result;
}
