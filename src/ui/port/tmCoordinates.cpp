#include "ui/port/tmCoordinates.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortListTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Hands keys typed ahead to the dialog once it is shown: on the turn after
// the showing, when its first field has the focus and the caret after the
// digit that opened it. Each press and release goes to the focused field of
// that moment, so that a field that fills up passes the next key on.
class TTypedKeysReplay : public QObject {
 public:
  TTypedKeysReplay(QDialog* AForm, const QList<TtmTypedKey>& AKeys) : FForm(AForm), FKeys(AKeys) {
    if (!FKeys.isEmpty()) FForm->installEventFilter(this);
  }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AWatched == FForm && AEvent->type() == QEvent::Show && !FPosted) {
      FPosted = true;
      QTimer::singleShot(0, this, [this] { Replay(); });
    }
    return false;
  }

 private:
  QWidget* Target() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && FForm->isAncestorOf(focus)) return focus;
    return FForm->focusWidget() ? FForm->focusWidget() : FForm;
  }

  void Replay() {
    const QPointer<QDialog> form(FForm);
    for (const TtmTypedKey& key : FKeys) {
      // Enter or Escape among them may have ended the dialog.
      if (!form || !form->isVisible()) return;
      QPointer<QWidget> target = Target();
      QKeyEvent press(QEvent::KeyPress, key.Key, key.Modifiers, key.Text);
      QCoreApplication::sendEvent(target, &press);
      if (!target || !form || !form->isVisible()) return;
      QKeyEvent release(QEvent::KeyRelease, key.Key, key.Modifiers, key.Text);
      QCoreApplication::sendEvent(target, &release);
    }
  }

  QDialog* FForm;
  QList<TtmTypedKey> FKeys;
  bool FPosted = false;
};

}  // namespace

TtmCoordinates::TtmCoordinates(QObject* parent) : QObject(parent) {}

int TtmCoordinates::ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput,
                              const QList<TtmTypedKey>& ATypedKeys) {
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
    TTypedKeysReplay replay(&form, ATypedKeys);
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
