#include "vessellist/widgets/mvVLSDetailNumberEdit.h"

#include "common/text/tmFormatFloat.h"
#include "common/widgets/tmTextCap.h"

#include <QSignalBlocker>

#include <algorithm>

TmvDetailNumberEdit::TmvDetailNumberEdit(const QString& ADisplayFormat, const QString& AEditFormat,
                                         int AMaxLength, QWidget* AParent)
    : TmvcxCurrencyEdit(AParent), FCap(AMaxLength) {
  DisplayFormat = ADisplayFormat;
  EditFormat = AEditFormat;
  DecimalPlaces = DecimalsOfFormat(AEditFormat);
  SetTypedDecimals(DecimalPlaces);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TtmTextCap::Set(this, AMaxLength);
  // The base field writes "0" into a text that is no number; a blank year
  // stays blank, so that rule runs here instead.
  disconnect(this, &QLineEdit::editingFinished, this, &TmvcxCurrencyEdit::ValidateValue);
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (MayBeBlank && IsBlank()) return;
    ValidateValue();
  });
  SetFigure(0);
}

double TmvDetailNumberEdit::Figure() const {
  if (text() == FShownText) return FValue;
  double value = 0;
  return ParseNumber(text(), value) ? value : 0;
}

void TmvDetailNumberEdit::SetFigure(double AValue) {
  const QSignalBlocker quiet(this);
  TtmTextCap::Set(this, 32767);
  if (MayBeBlank && AValue == 0) {
    setText(QString());
  } else {
    setText(tmFormatFloat(hasFocus() ? EditFormat : DisplayFormat, AValue));
  }
  FValue = AValue;
  FShownText = text();
  TtmTextCap::Set(this, hasFocus() ? std::max<int>(FCap, int(text().size())) : 32767);
}

void TmvDetailNumberEdit::Show(bool AIsEditing) {
  // Showing the figure in another format is no edit: no change signals.
  const QSignalBlocker quiet(this);
  const bool blank = IsBlank();
  const double value = Figure();
  // The display text may be longer than what may be typed (separators).
  TtmTextCap::Set(this, 32767);
  if (!(MayBeBlank && blank)) setText(tmFormatFloat(AIsEditing ? EditFormat : DisplayFormat, value));
  FValue = MayBeBlank && blank ? 0 : value;
  FShownText = text();
  if (AIsEditing) TtmTextCap::Set(this, std::max<int>(FCap, int(text().size())));
}

void TmvDetailNumberEdit::focusInEvent(QFocusEvent* event) {
  Show(true);
  TmvcxCurrencyEdit::focusInEvent(event);
}

void TmvDetailNumberEdit::focusOutEvent(QFocusEvent* event) {
  TmvcxCurrencyEdit::focusOutEvent(event);
  Show(false);
}
