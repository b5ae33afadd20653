#pragma once

// A figure field of the vessel detail editor: right-aligned, never empty in
// value (an empty field reads as 0), shown in its display format while it does
// not have the focus and in its edit format while it has. The exact figure is
// kept until the user changes the text, so a figure with more decimals than
// shown is saved as it was loaded. A field that may stay blank (the year built)
// shows nothing for 0 and keeps a cleared text blank. Switching between the two
// formats is no edit: only typing raises textEdited.

#include "ui/controls/mvcxEdits.h"

#include <QString>

class TmvDetailNumberEdit : public TmvcxCurrencyEdit {
  Q_OBJECT
 public:
  TmvDetailNumberEdit(const QString& ADisplayFormat, const QString& AEditFormat, int AMaxLength,
                      QWidget* AParent = nullptr);

  // Blank instead of 0, and a cleared text stays blank (no "0" written back).
  bool MayBeBlank = false;

  double Figure() const;
  void SetFigure(double AValue);
  // Nothing typed (only for fields that may stay blank).
  bool IsBlank() const { return text().trimmed().isEmpty(); }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show(bool AIsEditing);

  int FCap;
  double FValue = 0;
  QString FShownText;
};
