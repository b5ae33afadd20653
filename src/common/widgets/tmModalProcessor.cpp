#include "common/widgets/tmModalProcessor.h"

#include "common/widgets/tmModalBackend.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QPointer>
#include <QShowEvent>

#include <cmath>
#include <memory>

namespace {

const int kResultAbort = 3;


}  // namespace

// --- TtmDummyForm ---

TtmDummyForm::TtmDummyForm(QWidget* owner, TtmModalProcedureForAnonymous procedure,
                           const QVariant& param)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      FModalProcForAnonymous(std::move(procedure)),
      FParam(param) {
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(1, 1);
}

void TtmDummyForm::showEvent(QShowEvent* event) {
  FIsFormShow = true;
  if (QWidget* owner = parentWidget()) {
    const QRect ownerRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    move(TtmModalProcessor::CenterOn(ownerRect, size()));
  }
  QDialog::showEvent(event);
  // Queued, so the procedure starts from the modal loop, once the rest of the
  // interface is blocked.
  QMetaObject::invokeMethod(this, &TtmDummyForm::RunProcedure, Qt::QueuedConnection);
}

void TtmDummyForm::RunProcedure() {
  if (FIsFormAppearing || FIsFormAppeared) return;
  FIsFormAppearing = true;
  int result = 0;
  try {
    if (FModalProcForAnonymous) FModalProcForAnonymous(result, FParam, parentWidget(), this);
  } catch (...) {
    result = kResultAbort;
  }
  FIsFormAppearing = false;
  FIsFormAppeared = true;
  FIsClosedWhileFormAppearing = false;
  // Ends the modal loop with the procedure's result; a close asked for during
  // the run is carried out by this too.
  QDialog::done(result);
}

void TtmDummyForm::done(int result) {
  if (FIsFormAppearing) {
    FIsClosedWhileFormAppearing = true;
    return;
  }
  QDialog::done(result);
}

void TtmDummyForm::closeEvent(QCloseEvent* event) {
  if (FIsFormAppearing) {
    FIsClosedWhileFormAppearing = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
  if (event->isAccepted()) {
    FIsFormShow = false;
    FIsFormAppearing = false;
    FIsFormAppeared = false;
    FIsClosedWhileFormAppearing = false;
  }
}

// --- TtmModalProcessor ---

int TtmModalProcessor::ProcessModal(const TtmModalProcedureForAnonymous& procedure,
                                    const QVariant& param, QWidget* owner) {
  int result = kResultAbort;
  try {
    auto form = std::make_unique<TtmDummyForm>(owner, procedure, param);
    // The owner frees the form when it is itself destroyed meanwhile.
    const QPointer<TtmDummyForm> alive(form.get());
    const int shown = TtmModalBackend::Execute(*form);
    if (alive) {
      result = shown;
    } else {
      (void)form.release();
    }
  } catch (...) {
    result = kResultAbort;
  }
  return result;
}

QPoint TtmModalProcessor::CenterOn(const QRect& ownerRect, const QSize& size) {
  // std::nearbyint rounds halves to the even neighbour in the default mode.
  const auto centre = [](int start, int extent, int own) {
    const double middle = std::nearbyint((start * 2.0 + extent) / 2.0);
    return static_cast<int>(std::nearbyint(middle - own / 2.0));
  };
  return {centre(ownerRect.left(), ownerRect.width(), size.width()),
          centre(ownerRect.top(), ownerRect.height(), size.height())};
}
