#pragma once

class QDialog;

// Every modal dialog and message box of the program is shown through the
// current backend instead of calling QDialog::exec() itself. The default
// backend runs exec(); tests put a scripted one in place that inspects or
// drives the dialog and answers its result, so no test ever blocks.
class TtmModalBackend {
 public:
  virtual ~TtmModalBackend();
  // Shows the dialog modally and answers its result code, as exec() would.
  virtual int ExecModal(QDialog& dialog) = 0;

  // The backend in use: the one running exec() until another is set.
  static TtmModalBackend& Current();
  // Puts a backend in place (nullptr restores the default) and answers the one
  // it replaced. The caller keeps ownership.
  static TtmModalBackend* SetCurrent(TtmModalBackend* backend);

  // The one entry every caller uses: shows the dialog through the current
  // backend and counts it as open meanwhile (also when the backend throws).
  static int Execute(QDialog& dialog);
  // The number of dialogs open through Execute right now (the application's
  // modal level).
  static int ModalLevel();
};

// The default backend: QDialog::exec().
class TtmExecModalBackend : public TtmModalBackend {
 public:
  int ExecModal(QDialog& dialog) override;
};
