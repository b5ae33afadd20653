#include "ui/port/tmCoordinates.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortListTable.h"

TtmCoordinates::TtmCoordinates(QObject* parent) : QObject(parent) {}

int TtmCoordinates::ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  TtmViewUtils::SetListNoTopMost(topMost);
  int result = QDialog::Rejected;
  {
    TSetCoordinatesForm form;
    // Above the point: the frame, title bar included, ends 20 pixels over it.
    TtmViewUtils::SetFrameAbove(&form, QPoint(APoint.x(), APoint.y() - 20));
    if (!AInput.isNull()) {
      form.CoordinateEdit()->StartInput(AInput);
    } else {
      form.SelectTimeZoneMinutes(mvUtils::HoursMinutesToMinutes(AInitData.TimeZone));
      form.CoordinateEdit()->SetLatitude(AInitData.Latitude);
      form.CoordinateEdit()->SetLongitude(AInitData.Longitude);
    }
    if (OnBeforeShow) OnBeforeShow(form);
    // Through the one modal entry, so that the program's modal level counts it.
    result = TtmModalBackend::Execute(form);
    if (result == QDialog::Accepted) {
      if (PTD) {
        FResult = PTD->GetPort(form.SelectedTimeGap(), form.CoordinateEdit()->GetLongitude(),
                               form.CoordinateEdit()->GetLatitude());
      } else {
        // Without a port table no record can be built: the input is dropped
        // rather than answering OK with a stale result.
        TtmLog::Warn(QStringLiteral("No port table for the coordinates"), QStringLiteral("TtmCoordinates"));
        result = QDialog::Rejected;
      }
    }
  }
  TtmViewUtils::SetListTopMost(topMost);
  return result;
}
