/*
 * Lets the user choose between great circle and rhumbline and, for the latter, type a whole
 * interval in nautical miles. The control holds the choice and the interval, while the frame holds
 * only the widgets. Typing updates the stored interval at once through IntervalEdited;
 * ShowInterval goes the other way and writes the stored number back, formatted, when the edit is
 * finished or left or the value is set from code. FIsFilling keeps the second path from setting
 * off the first.
 */
#include "tools/route/mvNavigationFormula.h"

#include "common/text/tmFormatFloat.h"
#include "common/widgets/tmTextCap.h"
#include "sheetview/workbook/tmWorkbookFormTexts.h"
#include "ui/controls/mvcxEdits.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int kNavigationIntervalCap = 3;
const QString kNavigationIntervalFormat = QStringLiteral(",0");

}  // namespace

// --- The control ------------------------------------------------------------------

TmvNavigationFormula::TmvNavigationFormula(QWidget* AParent)
    : QWidget(AParent), FFrame(new TNavigationFormulaFrame(this)) {
  setObjectName(QStringLiteral("mvNavigationFormula"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  setMinimumSize(FFrame->minimumSize());
  resize(kDesignSize.expandedTo(minimumSize()));
  // The frame is made with the control on great circle: no interval to edit.
  FFrame->edInterval->setEnabled(FRhumbline);
  // A switch makes both buttons emit toggled, one going off and one going on. Acting only on the
  // one going on gives a single Choose per switch.
  connect(FFrame->rbGreatCircle, &QRadioButton::toggled, this, [this](bool AOn) {
    if (AOn) Choose(false);
  });
  connect(FFrame->rbRhumbline, &QRadioButton::toggled, this, [this](bool AOn) {
    if (AOn) Choose(true);
  });
  connect(FFrame->edInterval, &QLineEdit::textChanged, this, &TmvNavigationFormula::IntervalEdited);
  connect(FFrame->edInterval, &QLineEdit::editingFinished, this, &TmvNavigationFormula::ShowInterval);
  FFrame->edInterval->installEventFilter(this);
}

bool TmvNavigationFormula::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The edit reports no finished edit for a text that makes no figure (an
  // emptied edit): the interval it stands for is shown when it is left.
  if (AWatched == FFrame->edInterval && !FFrame->edInterval->hasAcceptableInput()) {
    // The type test stands before the casts, as only a key press may be read as a QKeyEvent. The
    // event is still passed on afterwards, so the edit handles it as usual.
    const bool enter = AEvent->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Enter);
    if (enter || AEvent->type() == QEvent::FocusOut) ShowInterval();
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

void TmvNavigationFormula::Choose(bool ARhumbline) {
  FRhumbline = ARhumbline;
  FFrame->edInterval->setEnabled(ARhumbline);
}

void TmvNavigationFormula::SetRhumbline(bool AValue) {
  FRhumbline = AValue;
  (AValue ? FFrame->rbRhumbline : FFrame->rbGreatCircle)->setChecked(true);
  // Checking a button that is already checked emits no toggled signal and Choose does not run, so
  // the edit's state is set here directly too.
  FFrame->edInterval->setEnabled(AValue);
}

void TmvNavigationFormula::SetVeerPointInterval(int AValue) {
  FVeerPointInterval = AValue;
  ShowInterval();
}

void TmvNavigationFormula::IntervalEdited(const QString& AText) {
  if (FIsFilling) return;
  double value = 0;
  // A text that cannot be parsed counts as 0, the value the note in the frame gives for no turning
  // points.
  if (!TmvcxCurrencyEdit::ParseNumber(AText, value)) value = 0;
  FVeerPointInterval = tmworkbookform::RoundHalfEven(value);
}

void TmvNavigationFormula::ShowInterval() {
  // Without this flag setText would come back through textChanged and overwrite the stored
  // interval with what is parsed from the formatted text.
  FIsFilling = true;
  TmvcxCurrencyEdit* edit = FFrame->edInterval;
  // The shown number may be longer than what may be typed (separators).
  TtmTextCap::Set(edit, 32767);
  edit->setText(tmFormatFloat(kNavigationIntervalFormat, FVeerPointInterval));
  // The cap never falls below the text shown: 100 leaves it at 3, while 1500 is shown as "1,500"
  // and raises it to 5 until the next call.
  TtmTextCap::Set(edit, std::max<int>(kNavigationIntervalCap, int(edit->text().size())));
  FIsFilling = false;
}

// --- The frame --------------------------------------------------------------------

TNavigationFormulaFrame::TNavigationFormulaFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("NavigationFormulaFrame"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0xF8, 0xF9, 0xF9));
  setPalette(colours);

  rbGreatCircle = new QRadioButton(QStringLiteral("Great Circle Line"), this);
  rbGreatCircle->setObjectName(QStringLiteral("rbGreatCircle"));
  rbRhumbline = new QRadioButton(QStringLiteral("Rhumbline points in every"), this);
  rbRhumbline->setObjectName(QStringLiteral("rbRhumbline"));
  edInterval = new TmvcxCurrencyEdit(this);
  edInterval->setObjectName(QStringLiteral("edInterval"));
  edInterval->PlusOnly = true;
  edInterval->DisplayFormat = kNavigationIntervalFormat;
  edInterval->EditFormat = QStringLiteral("0");
  edInterval->DecimalPlaces = 0;
  TtmTextCap::Set(edInterval, kNavigationIntervalCap);
  edInterval->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edInterval->setText(QStringLiteral("100"));
  edInterval->setFixedWidth(edInterval->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
  lblNM = new QLabel(QStringLiteral("NM"), this);
  lblNote = new QLabel(QStringLiteral("* No turning point in case of [0] NM."), this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  rbGreatCircle->setChecked(true);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(0);
  layout->addWidget(rbGreatCircle, 0, 0, 1, 3);
  layout->addWidget(rbRhumbline, 1, 0);
  layout->addWidget(edInterval, 1, 1);
  layout->addWidget(lblNM, 1, 2);
  layout->addWidget(lblNote, 2, 0, 1, 3);
  layout->setColumnStretch(3, 1);
  // Taken last, when all widgets and the edit's fixed width are in the layout; the control's
  // constructor reads it for its own minimum size.
  setMinimumSize(layout->minimumSize());
}
