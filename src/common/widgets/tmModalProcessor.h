#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include <functional>

// Runs an operation while the rest of the user interface is blocked as if a
// dialog were open, although the operation shows no dialog of its own: it runs
// inside the modal state of an invisible one-pixel form, and anything it opens
// (owned by that form) is modal over the application.

// The operation: it receives the modal result (0 on entry), the parameter, the
// owner control and the modal form, and sets the result (1 for success, 2 or 3
// otherwise). Object methods are bound by the template overload of ProcessModal.
using TtmModalProcedureForAnonymous =
    std::function<void(int& modalResult, const QVariant& param, QWidget* owner, QWidget* modalForm)>;

// The invisible form. The procedure starts once the modal loop is running and
// runs once; a close asked for while it runs waits until it has returned. It is
// shown through the current modal backend (tmModalBackend.h); a test backend
// may call RunProcedure itself and answer the form's result, so that no modal
// loop runs.
class TtmDummyForm : public QDialog {
 public:
  TtmDummyForm(QWidget* owner, TtmModalProcedureForAnonymous procedure, const QVariant& param);

  // Runs the procedure (once) and ends the modal state with its result; an
  // error raised by the procedure gives the result 3.
  void RunProcedure();
  bool IsProcedureRunning() const { return FIsFormAppearing; }
  bool HasProcedureRun() const { return FIsFormAppeared; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TtmModalProcedureForAnonymous FModalProcForAnonymous;
  QVariant FParam;
  bool FIsFormShow = false;
  bool FIsFormAppearing = false;
  bool FIsFormAppeared = false;
  bool FIsClosedWhileFormAppearing = false;
};

class TtmModalProcessor {
 public:
  // Shows the dummy form, owned by the owner control, modally with the
  // procedure; returns the procedure's result. Nothing raised by the
  // procedure leaves this call.
  static int ProcessModal(const TtmModalProcedureForAnonymous& procedure, const QVariant& param,
                          QWidget* owner);
  template <class T>
  static int ProcessModal(T* object, void (T::*method)(int&, const QVariant&, QWidget*, QWidget*),
                          const QVariant& param, QWidget* owner) {
    return ProcessModal(
        [object, method](int& result, const QVariant& p, QWidget* o, QWidget* form) {
          (object->*method)(result, p, o, form);
        },
        param, owner);
  }

  // The top-left point of a form of the given size centred on the owner's
  // rectangle, halves rounded to the even neighbour.
  static QPoint CenterOn(const QRect& ownerRect, const QSize& size);
};
