/*
 * Reads the options afresh at each showing, so that the user report opens with the personal option
 * as it is now.
 */
#include "shell/tmShellInterfaces.h"

#include "common/types/tmType.h"
#include "shell/modules/tmShellInterfaces.h"
#include "ui/dialogs/mvMsgBox.h"

int ItmShellModules::ShowUserReport(QWidget* owner) {
  ItmUserReport* report = UserReport();
  if (!report) return mrCancel;
  TtmrOption option;
  GetOptionData(option);
  report->SetPersonalOption(option.PersonalOption);
  return report->ShowModal(owner);
}
