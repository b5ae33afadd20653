#include "ui/port/tmCoordinates.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortListTable.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>

namespace {

// Hands what a hold keeps to the dialog once it has the keyboard: on the turn
// after it became the active window, when its first field has the focus and
// the caret after the digit that opened it. A dialog the window system has not
// handed the keyboard by the time the program stops waiting for it gets it
// then, so that nothing stays held while the user sees the dialog.
class THandOver : public QObject {
 public:
  THandOver(QDialog* AForm, TtmUserInput::THold* AHold) : FForm(AForm), FHold(AHold) {
    FForm->installEventFilter(this);
    QTimer::singleShot(TtmExecModalBackend::kOnScreenWait, this, [this] {
      if (FHold->IsHolding() && FForm->isVisible()) FHold->ReleaseInto(FForm);
    });
  }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    const QEvent::Type type = AEvent->type();
    if (AWatched == FForm && (type == QEvent::WindowActivate || type == QEvent::Show)) {
      QTimer::singleShot(0, this, [this] { HandOverWhenItHasTheKeyboard(); });
    }
    return false;
  }

 private:
  void HandOverWhenItHasTheKeyboard() {
    if (!FHold->IsHolding() || !FForm->isVisible() || QApplication::activeWindow() != FForm) return;
    FHold->ReleaseInto(FForm);
  }

  QDialog* FForm;
  TtmUserInput::THold* FHold;
};

}  // namespace

TtmCoordinates::TtmCoordinates(QObject* parent) : QObject(parent) {}

int TtmCoordinates::ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput, TtmUserInput::THold* AHold) {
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
    // Keys typed ahead are held until the dialog has the keyboard, also those
    // the window system sends meanwhile to the window the dialog blocks.
    std::unique_ptr<THandOver> handOver;
    if (AHold && AHold->IsHolding()) {
      handOver = std::make_unique<THandOver>(&form, AHold);
      TtmModalBackend::HoldInputUntilItHasTheKeyboard(form);
    }
    if (OnBeforeShow) OnBeforeShow(form);
    // Through the one modal entry: above every other window of the program
    // while it shows, as every modal window, and counted in the modal level.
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
  return result;
}
