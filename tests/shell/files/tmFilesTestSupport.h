#pragma once

// Shared pieces of the file-dialog tests: a modal backend that runs the progress
// window for real (its operation is what is tested) and scripts every other dialog.

#include "shell/tmProgressBar.h"
#include "tmScriptedModalBackend.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>

namespace tmfilestest {

class Backend : public tmtest::ScriptedModalBackend {
 public:
  int ExecModal(QDialog& dialog) override {
    if (qobject_cast<TtmProgressBarForm*>(&dialog)) {
      ++ProgressWindows;
      return TtmExecModalBackend().ExecModal(dialog);
    }
    return ScriptedModalBackend::ExecModal(dialog);
  }
  int ProgressWindows = 0;
};

// The path as the file dialogs and the tree give it.
inline QString Clean(const QString& APath) { return QFileInfo(APath).absoluteFilePath(); }

}  // namespace tmfilestest
