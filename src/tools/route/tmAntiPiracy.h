#pragma once

// The anti-piracy route dialog "Anti Piracy Route (Somalia)" and the
// component the workbook window asks it through.
//
// TtmAntiPiracy::ShowModal(control): frees the form of an earlier call, makes
// a new form centred over the control, checks the button of RouteType, shows
// the form modally (OK gives OK, Escape and the close box Cancel), then takes
// the view's route type into RouteType whatever the result, and answers True
// exactly for OK. The form lives until the next call or the component goes.
// Other stay-on-top windows are ordinary windows while the dialog is up (the
// form base does that).
//
// TtmAntiPiracyForm: client 332 x 306, a page control with the single tab
// "Anti Piracy Route" holding the view, and "OK", its default button: Enter
// gives OK (the other tool windows let Enter press no default button).

#include "tools/frame/tmToolFrame.h"

#include <QObject>
#include <QPointer>

class QPushButton;
class QTabWidget;
class TtmAntiPiracyView;

class TtmAntiPiracyForm : public TtmToolForm {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{332, 306};

  explicit TtmAntiPiracyForm(QWidget* AOwner);

  QTabWidget* PageControl;
  TtmAntiPiracyView* View;
  QPushButton* OKButton;

 protected:
  void InitFocus() override;
  void keyPressEvent(QKeyEvent* event) override;
};

class TtmAntiPiracy : public QObject {
  Q_OBJECT
 public:
  explicit TtmAntiPiracy(QObject* AOwner = nullptr);
  ~TtmAntiPiracy() override;

  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;

  // True when the user confirmed with OK.
  bool ShowModal(QWidget* AControl);
  // The form of the last call; none before the first.
  TtmAntiPiracyForm* Form() const { return FForm; }

 private:
  QPointer<TtmAntiPiracyForm> FForm;
};
