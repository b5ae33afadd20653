#pragma once

#include <QDialog>
#include <QVariant>

// The base of every form. ShowModal shows the form through the modal backend
// while the program's other stay-on-top windows are ordinary windows and the
// popup facade centres its boxes over this form; both are restored afterwards,
// also when the modal step throws. A plain form does not close on Esc.
class TtmForm : public QDialog {
  Q_OBJECT
 public:
  explicit TtmForm(QWidget* parent = nullptr);
  ~TtmForm() override;

  virtual int ShowModal();
  // Brings the form above every other window once, without keeping it there:
  // stay-on-top now, ordinary again on the next turn.
  void ToFront();
  // Closing (close button, Cancel) gives the cancel result (2).
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void DoNoTopMost(const QVariant& AParam);
};

// Option and administration dialogs.
class TtmTopMostForm : public TtmForm {
  Q_OBJECT
 public:
  using TtmForm::TtmForm;
};

// Progress-driven work forms.
class TtmWorkForm : public TtmForm {
  Q_OBJECT
 public:
  using TtmForm::TtmForm;
};

// Print forms.
class TtmPrintForm : public TtmForm {
  Q_OBJECT
 public:
  using TtmForm::TtmForm;
};

// Secondary windows: Esc closes them with Cancel.
class TtmSubForm : public TtmForm {
  Q_OBJECT
 public:
  using TtmForm::TtmForm;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Calculator and simulator windows.
class TtmCalculatorForm : public TtmSubForm {
  Q_OBJECT
 public:
  using TtmSubForm::TtmSubForm;
};
