/*
 * Gives the expense dialogs a choice between a lump sum and one alternative, with an optional
 * second editor. A subclass calls Load with the current values, then ShowAt, and on OK reads the
 * result through ChosenCells. The checked radio button decides everything: RadioClick enables the
 * editor that belongs to it and InitFocus puts the focus there.
 */
#include "tools/expense/tmLumpsumChoiceForm.h"

#include "common/widgets/tmUserInput.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

TtmLumpsumChoiceForm::TtmLumpsumChoiceForm(QWidget* AOwner, const QString& ACaption, QSize AClientSize,
                                           const QString& ALumpsumCaption, const QString& AOtherCaption,
                                           int AOtherCap)
    : TtmToolForm(AOwner, ACaption, AClientSize, TBorder::Popup),
      FBackground(new QGroupBox(this)) {
  FBackground->setGeometry(0, 0, AClientSize.width(), AClientSize.height());
  DragBy(FBackground);
  cxrLumpsum = new TtmcxRadioButton(ALumpsumCaption, FBackground);
  cxrLumpsum->setObjectName(QStringLiteral("cxrLumpsum"));
  mvcxceLumpsum = new TtmToolCurrencyEdit(FBackground, 15);
  mvcxceLumpsum->setObjectName(QStringLiteral("mvcxceLumpsum"));
  cxrOther = new TtmcxRadioButton(AOtherCaption, FBackground);
  // With a cap of 0 there is no second editor, so the code below tests the pointer before using
  // it.
  if (AOtherCap > 0) mvcxceOther = new TtmToolCurrencyEdit(FBackground, AOtherCap);
  OKButton = new QPushButton(QStringLiteral("OK"), FBackground);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), FBackground);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Enter on a focused button presses it (and only then: the form takes no
  // Enter of its own).
  OKButton->setAutoDefault(true);
  CancelButton->setAutoDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(cxrLumpsum, &QRadioButton::clicked, this, &TtmLumpsumChoiceForm::RadioClick);
  connect(cxrOther, &QRadioButton::clicked, this, &TtmLumpsumChoiceForm::RadioClick);
  TtmToolFocus::ChainEnter({mvcxceLumpsum, OKButton});
  if (mvcxceOther) TtmToolFocus::ChainEnter({mvcxceOther, OKButton});
  // Both radio buttons share one parent, so Qt unchecks one when the other is checked.
  cxrLumpsum->setChecked(true);
}

void TtmLumpsumChoiceForm::Load(const TtmrToolFormats& AFormats, bool AIsLumpsum, const TtmViewData& ALumpsum,
                                const TtmViewData& AOther) {
  mvcxceLumpsum->SetFormats(AFormats);
  mvcxceLumpsum->SetCell(ALumpsum);
  if (mvcxceOther) {
    mvcxceOther->SetFormats(AFormats);
    mvcxceOther->SetCell(AOther);
  }
  (AIsLumpsum ? cxrLumpsum : cxrOther)->setChecked(true);
  // setChecked does not emit clicked, so the editors have to be enabled by a direct call.
  RadioClick();
}

int TtmLumpsumChoiceForm::ShowAt(const QPoint& APoint) {
  PlaceAt(APoint);
  return ShowModal();
}

// Writes only the chosen side, so the caller must have initialised its cells. With the alternative
// chosen and no second editor, the flag alone is written, as false.
void TtmLumpsumChoiceForm::ChosenCells(TtmrViewSet& AIsLumpsum, TtmrViewSet& ALumpsum, TtmrViewSet* AOther) const {
  const bool isLumpsum = cxrLumpsum->isChecked();
  AIsLumpsum.SetBoolean(isLumpsum);
  AIsLumpsum.IsChanged = true;
  if (isLumpsum) {
    ALumpsum.Data = TtmToolEdit::ValueOf(mvcxceLumpsum);
    ALumpsum.IsChanged = true;
  } else if (AOther && mvcxceOther) {
    AOther->Data = TtmToolEdit::ValueOf(mvcxceOther);
    AOther->IsChanged = true;
  }
}

void TtmLumpsumChoiceForm::InitFocus() {
  // Load gets here through RadioClick before the window is shown; the focus is left alone then.
  if (!isVisible()) return;
  // OK takes the focus when the alternative has no editor.
  QWidget* first = cxrLumpsum->isChecked() ? static_cast<QWidget*>(mvcxceLumpsum)
                   : mvcxceOther           ? static_cast<QWidget*>(mvcxceOther)
                                           : static_cast<QWidget*>(OKButton);
  TtmViewUtils::SetFocus(first);
}

void TtmLumpsumChoiceForm::RadioClick() {
  const bool isLumpsum = cxrLumpsum->isChecked();
  mvcxceLumpsum->setEnabled(isLumpsum);
  if (mvcxceOther) mvcxceOther->setEnabled(!isLumpsum);
  InitFocus();
  // An arrow key checks the radio button first and focuses it afterwards:
  // the first focus is given again once that is done, unless the user has
  // gone on since.
  const TtmUserInput::TStamp clicked = TtmUserInput::Instance().Stamp();
  // A delay of 0 runs once control is back in the event loop; with this as context, the call is
  // dropped if the form is destroyed first.
  QTimer::singleShot(0, this, [this, clicked] {
    if (TtmUserInput::Instance().MayMove(clicked)) InitFocus();
  });
}
