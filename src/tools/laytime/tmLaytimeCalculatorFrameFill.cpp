// The laytime calculator's frame: filling it from the view set, the term
// layout with its focus links, the formats and the one-edit step.
#include "tools/laytime/tmLaytimeCalculatorView.h"

#include "ui/controls/mvcxMemo.h"
#include "ui/controls/tmcxControls.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// A cell as the editors show it: a number, 0 for an empty cell.
TtmViewData LaytimeNumber(const TtmrViewSet& ACell) {
  TtmViewData value;
  value.SetFloat(ACell.IsEmpty() ? 0.0 : ACell.GetFloat());
  return value;
}

}  // namespace

void TtmLaytimeCalculatorFrame::LeadTo(TmvcxCustomEdit* AUpper, QWidget* ALower) {
  TFocusControl& upper = AUpper->FocusControl();
  upper.mvDown = ALower;
  upper.FocusControlOnEnter()->GoToNextEditOnEnter = true;
  upper.FocusControlOnEnter()->mvNextEditor = ALower;
  if (auto* lower = qobject_cast<TmvcxCustomEdit*>(ALower)) lower->FocusControl().mvUp = AUpper;
}

void TtmLaytimeCalculatorFrame::UpdateFrame() {
  const auto filling = FGuard.Fill();
  FillControls();
  ApplyTermLayout();
  ApplyFormats();
}

void TtmLaytimeCalculatorFrame::FillControls() {
  TtmrLaytimeViewSet set = FView->ViewSet;
  const TtmrLaytimeCharterPartyViewSet& charter = set.CharterPartySet;
  for (const auto& [edit, cellOf] : FEditorCells) edit->SetCell(LaytimeNumber(cellOf(set)));
  // The despatch editor's text is selected whenever it shows a figure (the
  // derived one of DHD as well), so that typing there replaces it.
  if (mvcxDespatch->hasFocus()) mvcxDespatch->selectAll();
  const QString unit = charter.QuantityUnit.GetString();
  for (QLabel* label : {mvcxlCargoType, mvcxlCPCargoType1, mvcxlCPCargoType2}) label->setText(unit);
  mvcxCargoQuantity->setEnabled(!charter.CargoQuantity.Controls.Contains(TtmeViewControl::tmeVcBlockFocus));
  // Tab comes back to the first editor that can take the focus.
  FTrapToFirst->Target = mvcxCargoQuantity->isEnabled() ? mvcxCargoQuantity : mvcxLDRatieInCP;
  cxcDHD->setChecked(charter.IsDHD.GetBoolean());
  const int term = int(charter.Terms.Data.GetLayTimeTermType());
  mvcxcbTerms->setCurrentIndex(term >= 1 && term <= mvcxcbTerms->count() ? term - 1 : 0);
  // The memo keeps its caret while its text stays what the user typed.
  if (cxmRemark->toPlainText() != set.Remark.GetString()) cxmRemark->setPlainText(set.Remark.GetString());
  const bool isHours = set.Interval.Data.GetTimeType() == TtmeTimeType::tmeTtHOURS;
  (isHours ? cxrHours : cxrDays)->setChecked(true);
  // Tab stops on the chosen interval.
  cxrDays->setFocusPolicy(isHours ? Qt::ClickFocus : Qt::StrongFocus);
  cxrHours->setFocusPolicy(isHours ? Qt::StrongFocus : Qt::ClickFocus);
  cxcConstant->setChecked(charter.HolidayType.Data.GetHolidayType() == TtmeHoliDayType::tmeHtFactor);
  const TtmrLaytimeResultViewSet& result = set.ResultSet;
  cxcApply1->setChecked(result.IsDemDesApply.GetBoolean());
  cxcApply2->setChecked(result.IsPortWorkDayApply.GetBoolean());
  cxcApply3->setChecked(result.IsPortIdleDayApply.GetBoolean());
  lblSaveLossLaytime->setText(result.IsLaytimeSaved ? QStringLiteral("Laytime Saved") : QStringLiteral("Laytime Lost"));
  lblDemDes->setText(result.IsLaytimeSaved ? QStringLiteral("Despatch Money") : QStringLiteral("Demurrage"));
}

void TtmLaytimeCalculatorFrame::ApplyTermLayout() {
  const TtmeLayTimeTermType term = TtmeLayTimeTermType(mvcxcbTerms->currentIndex() + 1);
  const bool isOther = term == TtmeLayTimeTermType::tmeLtttOther;
  const bool isUUOther = term == TtmeLayTimeTermType::tmeLtttHEX_UU_Other;
  const bool showsUUTerm = isUUOther || term == TtmeLayTimeTermType::tmeLtttHEX_UU_HD ||
                           term == TtmeLayTimeTermType::tmeLtttHEX_UU_FD;
  for (QWidget* holiday : {static_cast<QWidget*>(mvcxlHolidays1), static_cast<QWidget*>(mvcxlHolidays2),
                           static_cast<QWidget*>(lblDuringPortStay), static_cast<QWidget*>(lblToBeWorked),
                           static_cast<QWidget*>(mvcxHolidaysDuringPortStay),
                           static_cast<QWidget*>(mvcxHolidaysTobeWorked), static_cast<QWidget*>(cxcConstant),
                           static_cast<QWidget*>(mvcxConstant)}) {
    holiday->setVisible(!isOther);
  }
  lblUUOtherTerm->setVisible(isUUOther);
  mvcxUUOtherTerm->setVisible(isUUOther);
  lblUUTerm->setVisible(showsUUTerm);
  mvcxUUTerm->setVisible(showsUUTerm);
  mvcxExceptedTime->setEnabled(isOther);
  ApplyHolidayConstant(cxcConstant->isChecked());
}

void TtmLaytimeCalculatorFrame::ApplyHolidayConstant(bool AIsConstant) {
  mvcxConstant->setEnabled(AIsConstant);
  mvcxHolidaysDuringPortStay->setEnabled(!AIsConstant);

  // Enter and the arrow keys skip the hidden and disabled editors of the
  // holiday column.
  const TtmeLayTimeTermType term = TtmeLayTimeTermType(mvcxcbTerms->currentIndex() + 1);
  const bool isOther = term == TtmeLayTimeTermType::tmeLtttOther;
  TtmToolCurrencyEdit* firstHoliday = AIsConstant ? mvcxConstant : mvcxHolidaysDuringPortStay;
  LeadTo(mvcxConstant, mvcxHolidaysTobeWorked);
  if (!AIsConstant) LeadTo(mvcxHolidaysDuringPortStay, mvcxHolidaysTobeWorked);
  if (term == TtmeLayTimeTermType::tmeLtttHEX_UU_Other) {
    LeadTo(mvcxHolidaysTobeWorked, mvcxUUOtherTerm);
    LeadTo(mvcxUUOtherTerm, mvcxWorkingTimeNotCounted);
  } else {
    LeadTo(mvcxHolidaysTobeWorked, mvcxWorkingTimeNotCounted);
  }
  if (isOther) {
    LeadTo(mvcxWorkingTimeNotCounted, mvcxExceptedTime);
    LeadTo(mvcxExceptedTime, mvcxAdditionalPortIdelMargin);
  } else {
    LeadTo(mvcxWorkingTimeNotCounted, mvcxAdditionalPortIdelMargin);
  }
  // Last, so that the first editor of the column leads back to the actual rate.
  QWidget* next = isOther ? static_cast<QWidget*>(mvcxWorkingTimeNotCounted) : firstHoliday;
  LeadTo(mvcxLDRateActualTotal, next);
  LeadTo(mvcxLDRateActualPerDay, next);
}

void TtmLaytimeCalculatorFrame::ApplyFormats() {
  const TtmrToolFormats& formats = FView->Formats;
  for (const auto& [edit, cellOf] : FEditorCells) {
    if (edit == mvcxUUOtherTerm) continue;
    edit->SetFormats(formats);
  }
  // The UU rate is a percentage at its own decimal places.
  TtmrToolFormats percent;
  percent.DecimalPlace = -1;
  percent.EditFormat = QString();
  percent.CurrencyFormat = formats.CurrencyFormat + QStringLiteral(" %");
  mvcxUUOtherTerm->SetFormats(percent);
}

void TtmLaytimeCalculatorFrame::Send(const std::function<TtmrViewSet&(TtmrLaytimeViewSet&)>& ACellOf,
                                     const TtmViewData& AValue) {
  TtmToolEdit::Raise(FGuard, FView->ViewSet, ACellOf, AValue, FView->OnChangeViewSet);
}

void TtmLaytimeCalculatorFrame::SendEditor(TtmToolCurrencyEdit* AEdit) {
  // Only a figure the user changed is sent; the text shown again after a
  // confirm is no new figure.
  if (!AEdit->isModified()) return;
  AEdit->setModified(false);
  if (AEdit == mvcxDespatch) AEdit->selectAll();
  for (const auto& [edit, cellOf] : FEditorCells) {
    if (edit == AEdit) {
      Send(cellOf, TtmToolEdit::ValueOf(AEdit));
      return;
    }
  }
}

void TtmLaytimeCalculatorFrame::SelectAllLater(QWidget* AEdit) {
  // On the next turn, when the editor has done its own focus handling.
  QPointer<QLineEdit> edit = qobject_cast<QLineEdit*>(AEdit);
  QTimer::singleShot(0, this, [edit] {
    if (edit && edit->hasFocus()) edit->selectAll();
  });
}
