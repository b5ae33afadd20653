/*
 * Lays a still picture of a control over that control. ShowFakeLayer makes or re-parents the
 * overlay form, remembers the control and shows the form; the form's show event then calls back
 * into TakeScreenshot, which grabs the control, moves the form over it and raises the veil if
 * asked. Mouse moves and leaves on the picture label travel back through the form's event filter
 * as signals, which TtmFakeLayer turns into showing and hiding a tip.
 */
#include "ui/helpers/tmFakeLayer.h"

#include "common/widgets/tmModalBackend.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tips/tmToolTips.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

// The grey veil: a half-transparent grey, stretched over the overlay.
QPixmap GrayVeil() {
  QPixmap veil(8, 8);
  veil.fill(QColor(128, 128, 128, 128));
  return veil;
}

}  // namespace

TmvFakeLayerForm::TmvFakeLayerForm(TmvFakeLayer* ALayer, QWidget* parent)
    : QDialog(parent), FLayer(ALayer) {
  // A child of the covered control's parent, not a window of its own
  // (QDialog makes itself a window unless told otherwise afterwards).
  if (parent) setWindowFlags(Qt::Widget);
  FakeLayerImage = new QLabel(this);
  FakeLayerImage->setMouseTracking(true);
  FakeLayerImage->installEventFilter(this);
  imgGrayEfect = new QLabel(this);
  imgGrayEfect->setScaledContents(true);
  imgGrayEfect->setPixmap(GrayVeil());
  imgGrayEfect->setEnabled(false);
  // The veil lies above the picture; letting the mouse through keeps moves and leaves arriving at
  // the picture label, whose filter raises the signals.
  imgGrayEfect->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgGrayEfect->hide();
}

void TmvFakeLayerForm::showEvent(QShowEvent* event) {
  FLayer->TakeScreenshot();
  QDialog::showEvent(event);
}

void TmvFakeLayerForm::resizeEvent(QResizeEvent* event) {
  FakeLayerImage->setGeometry(rect());
  imgGrayEfect->setGeometry(rect());
  QDialog::resizeEvent(event);
}

bool TmvFakeLayerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FakeLayerImage) {
    if (event->type() == QEvent::MouseMove) emit FLayer->OnMouseMove(FLayer);
    if (event->type() == QEvent::Leave) emit FLayer->OnMouseLeave(FLayer);
  }
  return QDialog::eventFilter(watched, event);
}

TmvFakeLayer::TmvFakeLayer(QObject* parent) : QObject(parent) {}

// The covered control's parent may own the form and have destroyed it already; the QPointer is
// null then and the delete does nothing.
TmvFakeLayer::~TmvFakeLayer() { delete FForm.data(); }

bool TmvFakeLayer::IsShown() const { return FForm && FForm->isVisible(); }

void TmvFakeLayer::ShowFakeLayer(QWidget* AFakeLayerWinControl, bool AShowModal) {
  if (IsShown() || !AFakeLayerWinControl) return;
  if (!FForm) {
    FForm = new TmvFakeLayerForm(this, AFakeLayerWinControl->parentWidget());
    if (!FForm->parentWidget()) FForm->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  }
  // A reused form must share the new control's parent, because TakeScreenshot places it with the
  // control's pos(), which is relative to that parent.
  if (FForm->parentWidget() != AFakeLayerWinControl->parentWidget()) {
    QWidget* parent = AFakeLayerWinControl->parentWidget();
    FForm->setParent(parent, parent ? Qt::WindowFlags(Qt::Widget) : Qt::Dialog | Qt::FramelessWindowHint);
  }
  // Must be set before the form is shown: the show event takes the picture from FControl.
  FControl = AFakeLayerWinControl;
  if (AShowModal) {
    TtmModalBackend::Current().ExecModal(*FForm);
  } else {
    FForm->show();
    FForm->raise();
  }
}

void TmvFakeLayer::TakeScreenshot() {
  FForm->FakeLayerImage->clear();
  // The control may have been destroyed since it was remembered; the picture then stays empty.
  if (!FControl) return;
  const QPixmap picture = FControl->grab(FControl->rect());
  FForm->setGeometry(QRect(FControl->pos(), FControl->size()));
  FForm->FakeLayerImage->setPixmap(picture);
  if (EfectType == TmvFakeType::ftGrayAndBackground) {
    FForm->imgGrayEfect->setGeometry(FForm->rect());
    FForm->imgGrayEfect->show();
    FForm->imgGrayEfect->raise();
  }
}

void TmvFakeLayer::HideFakeLayer() {
  if (!IsShown()) return;
  FForm->hide();
  FForm->FakeLayerImage->clear();
  FForm->imgGrayEfect->hide();
}

TtmFakeLayer::TtmFakeLayer(QObject* parent) : QObject(parent), FLayer(new TmvFakeLayer(this)) {
  connect(FLayer, &TmvFakeLayer::OnMouseMove, this, [this] {
    if (ToolTips) TtmShowAlternateCaptionTip(ToolTips, this, AlternateCaption);
  });
  connect(FLayer, &TmvFakeLayer::OnMouseLeave, this, [this] {
    if (ToolTips) ToolTips->HideToolTips();
  });
}

void TtmFakeLayer::ShowFakeLayer(QWidget* AFakeLayer) {
  // The effect is handed over at each showing, so a change made while the overlay is up waits for
  // the next one.
  FLayer->EfectType = EffectType;
  FLayer->ShowFakeLayer(AFakeLayer, false);
}

void TtmFakeLayer::HideFakeLayer() { FLayer->HideFakeLayer(); }
