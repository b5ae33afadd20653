#include "ui/tmForm.h"

#include "common/widgets/tmModalBackend.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QKeyEvent>

TtmForm::TtmForm(QWidget* parent) : QDialog(parent) {}

TtmForm::~TtmForm() { TtmViewMessage::Cancel(this, &TtmForm::DoNoTopMost); }

int TtmForm::ShowModal() {
  TtmBaseWinControlProc saved;
  TtmPopup::GetBaseWinControlProc(saved);
  // Put back also when the modal step throws. The modal step itself makes the
  // program's stay-on-top windows ordinary ones and gives them back after
  // this, in the reverse order of the changes.
  struct Restore {
    TtmBaseWinControlProc& saved;
    ~Restore() { TtmPopup::SetBaseWinControlProc(saved); }
  } restore{saved};
  TtmPopup::SetBaseWinControlProc([this](QWidget*& ABaseControl) { ABaseControl = this; });
  return TtmModalBackend::Execute(*this);
}

void TtmForm::ToFront() {
  if (isMinimized()) showNormal();
  activateWindow();
  raise();
  TtmViewUtils::SetTopMostWindow(this);
  TtmViewMessage::Notify(this, &TtmForm::DoNoTopMost);
}

void TtmForm::DoNoTopMost(const QVariant&) { TtmViewUtils::SetNoTopMostWindow(this); }

void TtmForm::reject() { done(mrCancel); }

void TtmForm::keyPressEvent(QKeyEvent* event) {
  // Esc does not close a plain form (QDialog would reject it).
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TtmSubForm::keyPressEvent(QKeyEvent* event) {
  TtmForm::keyPressEvent(event);
  if (event->key() == Qt::Key_Escape) reject();
}
