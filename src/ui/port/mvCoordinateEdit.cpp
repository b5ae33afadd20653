/*
 * Edits a latitude and longitude pair on three tab pages: degrees with minutes and seconds,
 * degrees with decimal minutes, and decimal degrees. Reading takes one page, normally the active
 * one, while writing fills all three, so they show the same position. FWriting is above zero while
 * the code itself changes the controls, which keeps such changes from being reported as user
 * input. Keys reach eventFilter first: the caller's handlers see them before the editor's own
 * rules, which filter characters on the press and move the focus on the release.
 */
#include "ui/port/mvCoordinateEdit.h"

#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"
#include "common/text/mvUtils.h"
#include "ui/port/mvCoordinateEditFrame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

const QString TmvCoordinateEdit::kRegistryKey = QStringLiteral("Software\\Mavrel\\Distance");
const QString TmvCoordinateEdit::kRegistryValue = QStringLiteral("Coordinate Input Type");

namespace {

const QString kCoordinateEditSource = QStringLiteral("TmvCoordinateEdit");
constexpr double kZero = 1E-7;

// Empty or unreadable text counts as 0; leading zeros do no harm, so "08" gives 8.
int FieldInt(const QLineEdit* AField) {
  bool ok = false;
  const int value = AField->text().trimmed().toInt(&ok);
  return ok ? value : 0;
}

QString TwoDigits(int AValue) { return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0')); }

// The decimal field's text: as many decimals (up to ten) as its ten characters
// leave room for, trailing zeros dropped.
QString DecimalText(double AValue) {
  // For 52.5 the whole part takes 2 characters and the point 1, which leaves 7 decimals:
  // 52.5000000, then 52.5 once the zeros are dropped.
  const int whole = int(QString::number(std::trunc(AValue), 'f', 0).length());
  const int decimals = std::clamp(10 - whole - 1, 0, 10);
  QString text = QLocale().toString(AValue, 'f', decimals);
  const QString point = QLocale().decimalPoint();
  // Zeros are dropped only behind a decimal point, since a whole number would lose real digits.
  // 180.000000 ends as 180, without the point.
  if (text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(point.length());
  }
  return text;
}

// Reads with the same locale DecimalText writes with; unreadable or non-finite text counts as 0.
double DecimalValue(const QLineEdit* AField) {
  bool ok = false;
  const double value = QLocale().toDouble(AField->text().trimmed(), &ok);
  return ok && std::isfinite(value) ? value : 0;
}

}  // namespace

TmvCoordinateEdit::TmvCoordinateEdit(QWidget* parent) : QWidget(parent), FFrame(new TCoordinateEditFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  resize(237, 98);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(nullptr);

  for (int page = 0; page < TCoordinateEditFrame::PageCount; ++page) {
    for (int coordinate = 0; coordinate < 2; ++coordinate) {
      const bool latitude = coordinate == 0;
      TCoordinateRow& row = FFrame->Rows[size_t(page)][size_t(coordinate)];
      for (int index = 0; index < 4; ++index) {
        QLineEdit* field = row.Fields[size_t(index)];
        // A row may have fewer than four fields; the unused places are null.
        if (!field) continue;
        TFieldKind kind = fkDecimal;
        // Both notations start with degrees and minutes. The third field is seconds on the DMS
        // page but the first pair of minute decimals on the other; the fourth is hundredths of a
        // second or the second pair of decimals.
        if (page != TCoordinateEditFrame::PageDecimal) {
          if (index == 0) {
            kind = latitude ? fkLatDegrees : fkLonDegrees;
          } else if (index == 1 || (page == TCoordinateEditFrame::PageDMS && index == 2)) {
            kind = fkMinSec;
          } else {
            kind = page == TCoordinateEditFrame::PageDMS ? fkHundredths : fkMinDecimals;
          }
        }
        const TFieldInfo info{kind, page, latitude, index};
        FFields.insert(field, info);
        field->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText, so filling the fields from
        // code does not come through here.
        connect(field, &QLineEdit::textEdited, this, [this, field, latitude] { RaiseChange(field, latitude); });
        connect(field, &QLineEdit::editingFinished, this, [this, field, info] { CommitField(field, info); });
      }
      row.Direction->installEventFilter(this);
      QComboBox* box = row.Direction;
      connect(box, &QComboBox::currentIndexChanged, this, [this, box, latitude](int AIndex) {
        // Unlike textEdited, currentIndexChanged also fires when code sets the index, so changes
        // made by SetDirection are stopped here.
        if (FWriting > 0) return;
        SetDirection(latitude, AIndex);
        RaiseChange(box, latitude);
      });
    }
  }
  // Connected before the stored page is selected below, so that selection runs PageChanged and
  // brings FActivePage into line.
  connect(FFrame->PageControl, &QTabWidget::currentChanged, this, &TmvCoordinateEdit::PageChanged);
  FFrame->PageControl->setToolTip(QStringLiteral("Degree, Minutes, Seconds"));

  // The page used last, in this program or the distance program.
  if (SaveEditorType) {
    try {
      if (mvRegUtils::RegValueExists(kRegistryKey, kRegistryValue)) {
        const int stored = mvRegUtils::RegReadInteger(kRegistryKey, kRegistryValue, 0);
        // A stored number outside the page range is ignored and the current page stays.
        if (stored >= 0 && stored < TCoordinateEditFrame::PageCount) FFrame->PageControl->setCurrentIndex(stored);
      }
    } catch (const std::exception& error) {
      TtmLog::Warn(QStringLiteral("Cannot read the coordinate input type: %1").arg(error.what()), kCoordinateEditSource);
    }
  }
}

// The tab change does the rest through PageChanged. Setting the type already shown emits no signal
// and so changes nothing. The enum values must match the page order.
void TmvCoordinateEdit::SetEditorType(TmvCoordinateEditorType AType) {
  FFrame->PageControl->setCurrentIndex(int(AType));
}

void TmvCoordinateEdit::SetExtention(bool AValue) {
  FExtention = AValue;
  FFrame->SetExtention(AValue);
  resize(AValue ? 277 : 237, 98);
}

QLineEdit* TmvCoordinateEdit::FirstField() const { return FFrame->Rows[size_t(FActivePage)][0].Fields[0]; }

// Packs the parts into one number with two digits each behind the point, the form the conversion
// takes: 52, 30, 15 and 25 become 52.301525.
double TmvCoordinateEdit::ReadDMS(int ADegrees, int AMinutes, int ASeconds, int AHundredths) {
  return mvUtils::DegreeMinuteSecondToDecimal(ADegrees + AMinutes / 100.0 + ASeconds / 1E4 + AHundredths / 1E6);
}

// The same packing with four decimals of a minute at the end: 30.2540 minutes at 52 degrees become
// 52.302540.
double TmvCoordinateEdit::ReadDM(int ADegrees, int AMinutes, int ADecimals1, int ADecimals2) {
  return mvUtils::DegreeMinuteToDecimal(ADegrees + AMinutes / 100.0 + ADecimals1 / 1E4 + ADecimals2 / 1E6);
}

namespace {
// The notation value to six places, cut into degrees and three pairs of
// digits; a carry of 60 in the second or first pair moves one unit up.
std::array<int, 4> SplitNotation(double ANotation, bool ACarrySeconds) {
  // Working on a rounded integer avoids cutting off a digit through binary fractions. 52.301525
  // becomes 52301525 and splits into 52, 30, 15 and 25. The sign is dropped here.
  const long long n = std::llround(std::fabs(ANotation) * 1E6);
  std::array<int, 4> parts{int(n / 1000000), int(n / 10000 % 100), int(n / 100 % 100), int(n % 100)};
  // Seconds are carried before minutes so that one carry can cause the next: 52.596000 splits into
  // 52, 59, 60, 0 and ends as 53, 0, 0, 0. For decimal minutes the third part runs to 99, so it
  // must not be carried.
  if (ACarrySeconds && parts[2] >= 60) {
    parts[2] = 0;
    ++parts[1];
  }
  if (parts[1] >= 60) {
    parts[1] -= 60;
    ++parts[0];
  }
  return parts;
}
}  // namespace

std::array<int, 4> TmvCoordinateEdit::SplitDMS(double AValue) {
  return SplitNotation(mvUtils::DecimalToDegreeMinuteSecond(AValue), true);
}

std::array<int, 4> TmvCoordinateEdit::SplitDM(double AValue) {
  return SplitNotation(mvUtils::DecimalToDegreeMinute(AValue), false);
}

double TmvCoordinateEdit::Read(int APage, bool AIsLatitude) const {
  const TCoordinateRow& row = FFrame->Rows[size_t(APage)][AIsLatitude ? 0 : 1];
  // Stays 0 when the degrees field is empty, whatever the minutes and seconds hold.
  double value = 0;
  if (APage == TCoordinateEditFrame::PageDecimal) {
    value = DecimalValue(row.Fields[0]);
  } else if (!row.Fields[0]->text().trimmed().isEmpty()) {
    const int degrees = FieldInt(row.Fields[0]);
    if (APage == TCoordinateEditFrame::PageDMS) {
      value = ReadDMS(degrees, FieldInt(row.Fields[1]), FieldInt(row.Fields[2]), FieldInt(row.Fields[3]));
    } else {
      value = ReadDM(degrees, FieldInt(row.Fields[1]), FieldInt(row.Fields[2]), FieldInt(row.Fields[3]));
    }
  }
  // The fields carry no sign; index 1 of the direction box makes the value negative.
  return row.Direction->currentIndex() == 1 ? -value : value;
}

void TmvCoordinateEdit::Write(double AValue, bool AIsLatitude) {
  // A counter rather than a flag, because SetDirection raises and lowers it again inside this
  // method.
  ++FWriting;
  if (AValue < 0) SetDirection(AIsLatitude, 1);
  // Too large a value is cut to the limit, so a latitude of 95 is shown as 90.
  double value = std::min(std::fabs(AValue), AIsLatitude ? 90.0 : 180.0);
  if (value <= kZero) value = 0;
  const size_t coordinate = AIsLatitude ? 0 : 1;
  const std::array<int, 4> dms = SplitDMS(value);
  const std::array<int, 4> dm = SplitDM(value);
  for (size_t index = 0; index < 4; ++index) {
    FFrame->Rows[TCoordinateEditFrame::PageDMS][coordinate].Fields[index]->setText(TwoDigits(dms[index]));
    FFrame->Rows[TCoordinateEditFrame::PageDM][coordinate].Fields[index]->setText(TwoDigits(dm[index]));
  }
  FFrame->Rows[TCoordinateEditFrame::PageDecimal][coordinate].Fields[0]->setText(DecimalText(value));
  --FWriting;
}

// Reading also writes the value back, which tidies the fields on all pages. An empty latitude is
// filled with zeros this way, so IsEntered has to be asked before this call to tell empty from 0.
double TmvCoordinateEdit::GetLatitude() {
  const double value = Read(FActivePage, true);
  Write(value, true);
  return value;
}

double TmvCoordinateEdit::GetLongitude() {
  const double value = Read(FActivePage, false);
  Write(value, false);
  return value;
}

void TmvCoordinateEdit::SetLatitude(double AValue) { Write(AValue, true); }

void TmvCoordinateEdit::SetLongitude(double AValue) { Write(AValue, false); }

// Looks only at the first field of each coordinate on the active page; empty minutes or seconds do
// not matter.
bool TmvCoordinateEdit::IsEntered() const {
  const auto& rows = FFrame->Rows[size_t(FActivePage)];
  return !rows[0].Fields[0]->text().trimmed().isEmpty() && !rows[1].Fields[0]->text().trimmed().isEmpty();
}

void TmvCoordinateEdit::StartInput(QChar AKey) {
  // A null key leaves both the text and FIsStartInput alone, so showEvent does not move the focus
  // on its account.
  if (AKey.isNull()) return;
  // Only a digit starts the input; anything else leaves the field empty.
  FirstField()->setText(AKey.isDigit() ? QString(AKey) : QString());
  FIsStartInput = true;
}

void TmvCoordinateEdit::SetFocus() {
  setFocus(Qt::OtherFocusReason);
  QLineEdit* first = FirstField();
  // When the first field cannot take the focus, it stays with the editor itself.
  if (first->isEnabled() && first->isVisibleTo(this)) first->setFocus(Qt::OtherFocusReason);
}

void TmvCoordinateEdit::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FIsStartInput) return;
  QLineEdit* first = FirstField();
  first->setFocus(Qt::OtherFocusReason);
  // A dialog selects the text of its focus field once it is shown: the caret
  // is placed after the typed digit on the next turn.
  QTimer::singleShot(0, first, [first] {
    first->deselect();
    first->setCursorPosition(int(first->text().length()));
  });
}

// Keeps the direction boxes of all pages equal. With FWriting raised, the boxes changed here do
// not each report a change of their own.
void TmvCoordinateEdit::SetDirection(bool AIsLatitude, int AIndex) {
  ++FWriting;
  for (auto& page : FFrame->Rows) page[AIsLatitude ? 0 : 1].Direction->setCurrentIndex(AIndex);
  --FWriting;
}

void TmvCoordinateEdit::PageChanged(int AIndex) {
  // The position goes along only when both coordinates are set.
  const double latitude = Read(FActivePage, true);
  const double longitude = Read(FActivePage, false);
  if (latitude != 0 && longitude != 0) {
    Write(latitude, true);
    Write(longitude, false);
  }
  // Set only now, because the reads above need the page being left.
  FActivePage = AIndex;
  FEditorType = TmvCoordinateEditorType(AIndex);
  static const QString hints[] = {QStringLiteral("Degree, Minutes, Seconds"), QStringLiteral("Degree, Minutes"),
                                  QString()};
  FFrame->PageControl->setToolTip(hints[AIndex]);
  QLineEdit* first = FirstField();
  if (first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
  if (!SaveEditorType) return;
  try {
    mvRegUtils::RegWriteInteger(kRegistryKey, kRegistryValue, AIndex);
  } catch (const std::exception& error) {
    TtmLog::Warn(QStringLiteral("Cannot store the coordinate input type: %1").arg(error.what()), kCoordinateEditSource);
  }
}

void TmvCoordinateEdit::RaiseChange(QObject* ASender, bool AIsLatitude) {
  if (FWriting > 0) return;
  const double value = Read(FActivePage, AIsLatitude);
  if (AIsLatitude && OnChangeLatitude) OnChangeLatitude(ASender, value);
  if (!AIsLatitude && OnChangeLongitude) OnChangeLongitude(ASender, value);
}

// Runs when a field is finished and cuts degrees or decimal degrees to the limit: a latitude of
// 95.5 becomes 90. Empty text is left empty, so IsEntered still sees it as missing. The other
// kinds only report their value.
void TmvCoordinateEdit::CommitField(QLineEdit* AField, const TFieldInfo& AInfo) {
  if (AInfo.Kind == fkLatDegrees || AInfo.Kind == fkLonDegrees || AInfo.Kind == fkDecimal) {
    const double limit = AInfo.IsLatitude ? 90 : 180;
    if (!AField->text().trimmed().isEmpty()) {
      const double value = AInfo.Kind == fkDecimal ? DecimalValue(AField) : FieldInt(AField);
      ++FWriting;
      if (value > limit) {
        AField->setText(AInfo.Kind == fkDecimal ? DecimalText(limit) : QString::number(int(limit)));
      } else if (value <= kZero) {
        AField->setText(QStringLiteral("0"));
      }
      --FWriting;
    }
  }
  RaiseChange(AField, AInfo.IsLatitude);
}

// True means the key is swallowed. Control characters such as backspace lie below the space and
// pass, as do digits. A minus sign is swallowed in every field, since the direction box holds the
// sign.
bool TmvCoordinateEdit::FilterChar(QLineEdit* AField, const TFieldInfo& AInfo, QKeyEvent* AEvent) const {
  const QString text = AEvent->text();
  if (text.isEmpty() || text.at(0) < QLatin1Char(' ') || text.at(0).isDigit()) return false;
  if (AInfo.Kind != fkDecimal) return true;  // digits only
  if (AEvent->modifiers().testFlag(Qt::ControlModifier)) {
    return text.compare(QStringLiteral("v"), Qt::CaseInsensitive) != 0;
  }
  const QString point = QLocale().decimalPoint();
  // The point needs a digit before it and may occur once.
  if (text == point) return AField->text().isEmpty() || AField->text().contains(point);
  return true;
}

QList<QWidget*> TmvCoordinateEdit::TabChain(int APage) const {
  QList<QWidget*> chain;
  for (const TCoordinateRow& row : FFrame->Rows[size_t(APage)]) {
    for (QLineEdit* field : row.Fields) {
      // isHidden tells only whether the field itself was hidden, so the chain is right even while
      // the page is not on screen.
      if (field && !field->isHidden()) chain << field;
    }
    chain << row.Direction;
  }
  return chain;
}

void TmvCoordinateEdit::FocusNext(QWidget* AFrom) {
  const QList<QWidget*> chain = TabChain(FActivePage);
  const qsizetype index = chain.indexOf(AFrom);
  if (index >= 0 && index + 1 < chain.size()) {
    chain[index + 1]->setFocus(Qt::TabFocusReason);
    return;
  }
  // The last box: a Tab out of the editor.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  // This event passes through eventFilter again. It carries no text, so FilterChar lets it go, and
  // being no Return key it cannot lead back here.
  QCoreApplication::sendEvent(AFrom, &tab);
}

void TmvCoordinateEdit::AutoAdvance(QLineEdit* AField, const TFieldInfo& AInfo) {
  const QString text = AField->text();
  const int length = int(text.length());
  // Typing a digit removes the selection, so a text still fully selected on the release was not
  // typed just now, and the focus must not jump on.
  const int selected = int(AField->selectedText().length());
  const int value = FieldInt(AField);
  bool empty = false;
  bool next = false;
  switch (AInfo.Kind) {
    case fkLatDegrees:
      empty = value >= 90;
      next = length >= 2 && selected < 2;
      break;
    case fkLonDegrees:
      empty = value >= 180;
      // Two digits are enough when the first is above 1: "20" moves on because a third digit would
      // exceed 180, while "12" waits for one.
      next = (length == 2 && selected < 2 && text.at(0).digitValue() > 1) || (length > 2 && selected < 3);
      break;
    case fkMinSec:
      empty = value >= 60;
      next = length >= 2 && selected < 2;
      break;
    case fkHundredths:
      empty = value >= 100;
      next = length >= 2;
      break;
    case fkMinDecimals: next = length >= 2 && selected < 2; break;
    case fkDecimal: return;
  }
  // Comes before the move: 95 as latitude or 75 as minutes is cleared and the focus stays for a
  // new try. clear() does not emit textEdited, so the change is reported by hand.
  if (empty) {
    AField->clear();
    RaiseChange(AField, AInfo.IsLatitude);
    return;
  }
  if (next) FocusNext(AField);
}

bool TmvCoordinateEdit::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonRelease) {
    return QWidget::eventFilter(watched, event);
  }
  auto* field = qobject_cast<QLineEdit*>(watched);
  auto* box = qobject_cast<QComboBox*>(watched);
  if (!field && !box) return QWidget::eventFilter(watched, event);
  const auto info = FFields.constFind(watched);
  if (type == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (field && info != FFields.cend() && info->Kind != fkDecimal && mouse->button() == Qt::LeftButton) {
      // The filter runs before the field handles the release itself, so the selection is left to
      // the next turn.
      QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) {
    if (OnKeyUp && OnKeyUp(watched, key)) return true;
    // The release is used because the press has already put the digit into the text by then.
    // Digits from the keypad or with a modifier do not move the focus.
    const bool digitRow = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 &&
                          !(key->modifiers() & (Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier |
                                                Qt::AltModifier));
    if (field && info != FFields.cend() && digitRow && !key->isAutoRepeat()) AutoAdvance(field, *info);
    return false;
  }
  // The caller's handlers run in a fixed order, and the first to return true ends the handling:
  // any key, then the longitude direction box, then keys that carry text.
  if (OnKeyDown && OnKeyDown(watched, key)) return true;
  if (box) {
    const bool longitude = std::any_of(FFrame->Rows.begin(), FFrame->Rows.end(),
                                       [box](const auto& page) { return page[1].Direction == box; });
    if (longitude && OnLonDirKeyDown && OnLonDirKeyDown(watched, key)) return true;
  }
  if (!key->text().isEmpty() && OnKeyPress && OnKeyPress(watched, key)) return true;
  // Swallowed after moving on, so Return does not also reach a dialog around the editor. The field
  // left behind is committed through its loss of focus.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    FocusNext(static_cast<QWidget*>(watched));
    return true;
  }
  if (field && info != FFields.cend()) return FilterChar(field, *info, key);
  return false;
}
