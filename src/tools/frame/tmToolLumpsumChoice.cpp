/*
 * Builds the two radio buttons and the lump-sum editor, and turns clicks and finished edits into
 * OnChoice and OnLumpsum. Fill shows the values and keeps the figure in FShown, against which
 * LumpsumEdited measures the next edit.
 */
#include "tools/frame/tmToolLumpsumChoice.h"

TtmToolLumpsumChoice::TtmToolLumpsumChoice(QWidget* AParent, const TtmFrameGuard& AGuard)
    : QObject(AParent),
      cxrUseDetail(new TtmcxRadioButton(QStringLiteral("Use Detail"), AParent)),
      cxrLumpsum(new TtmcxRadioButton(QStringLiteral("Lumpsum"), AParent)),
      mvcxLumpsum(new TtmToolCurrencyEdit(AParent, 15)),
      FGuard(AGuard) {
  cxrUseDetail->setObjectName(QStringLiteral("cxrUseDetail"));
  cxrLumpsum->setObjectName(QStringLiteral("cxrLumpsum"));
  mvcxLumpsum->setObjectName(QStringLiteral("mvcxLumpsum"));
  cxrLumpsum->setChecked(true);
  FShown.SetNull();
  const auto choose = [this](bool AIsLumpsum) {
    if (!FGuard.IsFilling() && OnChoice) OnChoice(AIsLumpsum);
  };
  // The clicked signal comes from the user only, so the setChecked calls here and in Fill raise no
  // choice.
  connect(cxrUseDetail, &QRadioButton::clicked, this, [choose] { choose(false); });
  connect(cxrLumpsum, &QRadioButton::clicked, this, [choose] { choose(true); });
  connect(mvcxLumpsum, &QLineEdit::editingFinished, this, &TtmToolLumpsumChoice::LumpsumEdited);
}

void TtmToolLumpsumChoice::Fill(bool AIsLumpsum, const TtmViewData& ALumpsum, const TtmrToolFormats& AFormats) {
  mvcxLumpsum->SetFormats(AFormats);
  mvcxLumpsum->SetCell(ALumpsum);
  FShown = ALumpsum;
  (AIsLumpsum ? cxrLumpsum : cxrUseDetail)->setChecked(true);
}

// FShown changes only in Fill: with 5000 shown, typing 5000 again is silent, while 6000 or an
// emptied editor is raised.
void TtmToolLumpsumChoice::LumpsumEdited() {
  if (FGuard.IsFilling() || !OnLumpsum) return;
  const TtmViewData value = TtmToolEdit::ValueOf(mvcxLumpsum);
  // Leaving the editor without a change raises nothing.
  if (value.IsEmpty() == FShown.IsEmpty() && (value.IsEmpty() || value.GetFloat() == FShown.GetFloat())) return;
  OnLumpsum(value);
}
