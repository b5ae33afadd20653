/*
 * Runs the modal choice of a route type and carries it between caller and view through RouteType,
 * which is both input and output. ShowModal seeds the view from it before the form is shown and
 * reads it back afterwards. A click on OK and an Enter no control took end in the same clicked
 * handler, so both close with mrOk.
 */
#include "tools/route/tmAntiPiracy.h"

#include "tools/route/tmAntiPiracyView.h"
#include "ui/controls/tmcxControls.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

// --- The form ---------------------------------------------------------------------

TtmAntiPiracyForm::TtmAntiPiracyForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Anti Piracy Route (Somalia)"), kClientSize, TBorder::Single) {
  setObjectName(QStringLiteral("tmAntiPiracyForm"));
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  View = new TtmAntiPiracyView(PageControl);
  PageControl->addTab(View, QStringLiteral("Anti Piracy Route"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setAutoDefault(true);
  // OK is the dialog's default button: Enter anywhere in it gives OK.
  OKButton->setDefault(true);
  constexpr int kMargin = 4;
  constexpr int kButtonHeight = 25;
  // At 332 x 306 the pages take 324 x 265 from (4, 4) and end at 269; OK starts at 306 - 8 - 25 =
  // 273, four pixels below.
  PageControl->setGeometry(kMargin, kMargin, kClientSize.width() - 2 * kMargin,
                           kClientSize.height() - 4 * kMargin - kButtonHeight);
  OKButton->setGeometry(kClientSize.width() - 2 * kMargin - 75, kClientSize.height() - 2 * kMargin - kButtonHeight, 75,
                        kButtonHeight);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  DragBy(PageControl);
}

void TtmAntiPiracyForm::InitFocus() {
  // Button gives null for the default route, and OK takes the focus then.
  TtmcxRadioButton* checked = View->Button(View->GetRouteType());
  TtmViewUtils::SetFocus(checked ? static_cast<QWidget*>(checked) : OKButton);
}

void TtmAntiPiracyForm::keyPressEvent(QKeyEvent* event) {
  // Unlike the other tool windows, Enter that no control took (a route button
  // has the focus) presses OK.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    OKButton->click();
    return;
  }
  TtmToolForm::keyPressEvent(event);
}

// --- The component ----------------------------------------------------------------

TtmAntiPiracy::TtmAntiPiracy(QObject* AOwner) : QObject(AOwner) {}

// The form's parent is the control's window, not this component, so it is freed here; the guarded
// pointer is null if that window freed it first.
TtmAntiPiracy::~TtmAntiPiracy() { delete FForm.data(); }

bool TtmAntiPiracy::ShowModal(QWidget* AControl) {
  delete FForm.data();
  FForm = new TtmAntiPiracyForm(AControl ? AControl->window() : nullptr);
  FForm->CenterOver(AControl);
  FForm->View->SetRouteType(RouteType);
  // The form can go with its owner during this call; RouteType then keeps its earlier value.
  const int result = FForm->ShowModal();
  // The view's choice, also when the dialog was cancelled.
  if (FForm) RouteType = FForm->View->GetRouteType();
  return result == mrOk;
}
