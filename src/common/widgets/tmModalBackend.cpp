#include "tmModalBackend.h"

#include <QDialog>

namespace {
TtmModalBackend* g_current = nullptr;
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

int TtmExecModalBackend::ExecModal(QDialog& dialog) { return dialog.exec(); }
