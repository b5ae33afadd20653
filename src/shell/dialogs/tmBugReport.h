#pragma once

// The user report of the library module: shows the report form modally over its
// owner with the product's name, the session communicator and the personal
// options' company, name and e-mail filled in. The personal options are cleared
// after every showing, so each caller sets them again. Without the communication
// component the form is not shown and the result is 0.

#include "common/types/tmType.h"
#include "shell/modules/tmShellInterfaces.h"

#include <QObject>
#include <QPointer>

class ItmSessionCommunication;
class TBugReportForm;

class TtmBugReport : public QObject, public ItmUserReport {
 public:
  explicit TtmBugReport(QObject* AOwner = nullptr);
  ~TtmBugReport() override;

  ItmSessionCommunication* Communication = nullptr;

  const TtmrPersonalOption& PersonalOptionData() const { return FPersonalOptionData; }
  void SetPersonalOption(const TtmrPersonalOption& AOption) override { FPersonalOptionData = AOption; }
  // 1 when a report was sent; 0 when the form could not be prepared; else 2.
  int ShowModal(QWidget* AOwner) override;

  // The form while it shows (for tests and the journeys' look at it).
  TBugReportForm* Form() const;

 private:
  TtmrPersonalOption FPersonalOptionData;
  QPointer<TBugReportForm> FForm;
};
