#pragma once

// The properties window of the active sheet: its author block in six edits. OK
// records an undo point named after the window's caption ("[voyage] Properties")
// and writes all six cells back, edited or not.

#include "ui/tmForm.h"

#include <array>

class QLineEdit;
class TtmSheetCustomViewModel;

class TtmSheetPropertiesForm : public TtmSubForm {
  Q_OBJECT
 public:
  explicit TtmSheetPropertiesForm(QWidget* AParent = nullptr);

  // Opens at (ALeft, ATop) in screen coordinates over the sheet view model's active
  // sheet; the modal result (OK: the author block was written).
  int ShowModal(int ATop, int ALeft, TtmSheetCustomViewModel* ASheetViewModel);

  // Department, Title/Salutation, Author Name, Company, Phone Number, E-mail Address.
  QLineEdit* Edit(int AIndex) const { return FEdits.at(std::size_t(AIndex)); }
  static constexpr int kEditCount = 6;

 private:
  using TtmSubForm::ShowModal;

  std::array<QLineEdit*, kEditCount> FEdits{};
};
