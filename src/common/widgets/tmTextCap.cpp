#include "common/widgets/tmTextCap.h"

#include "common/text/tmWholeCharacters.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// QLineEdit's own largest length: no cap.
constexpr int kUncapped = 32767;

// The guard: takes lone surrogates out of every new text, then asks the
// field's own validator, if any.
class TWholeCharacterGuard : public QValidator {
 public:
  TWholeCharacterGuard(QLineEdit* AEdit, const QValidator* AOwn) : QValidator(AEdit), FOwn(AOwn) {
    // Taking a half out resets the field's modified flag (the fixed text is
    // set anew); what the user typed stays modified.
    connect(AEdit, &QLineEdit::textEdited, this, [this, AEdit] {
      if (!FTookHalf) return;
      FTookHalf = false;
      AEdit->setModified(true);
    });
  }

  State validate(QString& AInput, int& APos) const override {
    // A validator of figures refuses the half as it refuses any letter:
    // the field then takes back the whole insert itself.
    if (FOwn && FOwn->validate(AInput, APos) == Invalid) return Invalid;
    bool isLone = false;
    for (qsizetype i = 0; i < AInput.size() && !isLone; ++i) isLone = tmWholeCharacters::IsLoneSurrogate(AInput, i);
    if (isLone) {
      AInput = tmWholeCharacters::WithoutLoneSurrogates(AInput, &APos);
      FTookHalf = true;
    }
    return FOwn ? FOwn->validate(AInput, APos) : Acceptable;
  }
  void fixup(QString& AInput) const override {
    if (FOwn) FOwn->fixup(AInput);
  }

 private:
  QPointer<const QValidator> FOwn;
  mutable bool FTookHalf = false;
};

}  // namespace

void TtmTextCap::Set(QLineEdit* AEdit, int ACap) {
  if (!AEdit) return;
  if (!dynamic_cast<const TWholeCharacterGuard*>(AEdit->validator())) {
    AEdit->setValidator(new TWholeCharacterGuard(AEdit, AEdit->validator()));
  }
  AEdit->setMaxLength(ACap > 0 ? ACap : kUncapped);
}
