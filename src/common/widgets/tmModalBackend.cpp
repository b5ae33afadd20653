#include "tmModalBackend.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {
TtmModalBackend* g_current = nullptr;
int g_modalLevel = 0;
}

TtmModalBackend::~TtmModalBackend() = default;

TtmModalBackend& TtmModalBackend::Current() {
  static TtmExecModalBackend execBackend;
  return g_current ? *g_current : execBackend;
}

TtmModalBackend* TtmModalBackend::SetCurrent(TtmModalBackend* backend) {
  TtmModalBackend* previous = g_current;
  g_current = backend;
  return previous;
}

int TtmModalBackend::Execute(QDialog& dialog) {
  // The window the user worked in before the dialog: the dialog's owner window,
  // else the one that was active. When the dialog is gone it gets the keyboard
  // back, as an owner window does on the desktop the program was made for;
  // without it no window would be active afterwards where no window manager
  // hands the focus on, and short-cut keys would reach nothing.
  QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
  if (owner == &dialog) owner = nullptr;
  struct Level {
    Level() { ++g_modalLevel; }
    ~Level() { --g_modalLevel; }
  } level;
  const int result = Current().ExecModal(dialog);
  if (owner && owner->isVisible() && !owner->isMinimized()) {
    QWidget* active = QApplication::activeWindow();
    if (!active || active == &dialog || !active->isVisible()) owner->activateWindow();
  }
  return result;
}

int TtmModalBackend::ModalLevel() { return g_modalLevel; }

int TtmExecModalBackend::ExecModal(QDialog& dialog) { return dialog.exec(); }
