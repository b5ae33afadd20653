#include "tmModalBackend.h"

#include <QDialog>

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
  struct Level {
    Level() { ++g_modalLevel; }
    ~Level() { --g_modalLevel; }
  } level;
  return Current().ExecModal(dialog);
}

int TtmModalBackend::ModalLevel() { return g_modalLevel; }

int TtmExecModalBackend::ExecModal(QDialog& dialog) { return dialog.exec(); }
