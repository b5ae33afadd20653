#include "tools/options/tmOptionPageParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

// --- The page control -------------------------------------------------------------

TtmOptionPageControl::TtmOptionPageControl(QWidget* AParent, const QString& AName, QSize ADesignSize)
    : QWidget(AParent), FDesignSize(ADesignSize) {
  setObjectName(AName);
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
}

void TtmOptionPageControl::Host(QWidget* AFrame) {
  // The designed size is the least the page takes; a face that needs more
  // room makes it larger.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(AFrame, 0, 0);
  layout->setRowMinimumHeight(0, FDesignSize.height());
  layout->setColumnMinimumWidth(0, FDesignSize.width());
  // A text that breaks into lines takes the height its lines need at the
  // width it gets (the layouts would go by the height of its size hint).
  for (QLabel* label : AFrame->findChildren<QLabel*>()) {
    if (!label->wordWrap()) continue;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->installEventFilter(this);
  }
  resize(minimumSizeHint());
}

bool TtmOptionPageControl::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::Resize) {
    if (auto* label = qobject_cast<QLabel*>(AWatched)) {
      const QRect room = label->contentsRect();
      const int lines = label->fontMetrics()
                            .boundingRect(QRect(0, 0, room.width(), 10000), int(label->alignment()) | Qt::TextWordWrap,
                                          label->text())
                            .height() +
                        label->height() - room.height();
      if (room.width() > 0 && (label->minimumHeight() != lines || label->maximumHeight() != lines))
        label->setFixedHeight(lines);
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

TtmrOptionSection TtmOptionSection(const QString& ACaption, QWidget* AParent) {
  auto* box = new QGroupBox(ACaption, AParent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 0, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  return {box, grid};
}

// --- The figure edit --------------------------------------------------------------

TtmOptionFigureEdit::TtmOptionFigureEdit(QWidget* AParent, int ACap) : TtmToolCurrencyEdit(AParent, ACap) {
  TtmrToolFormats formats;
  formats.DecimalPlace = 1;
  formats.CurrencyFormat = QStringLiteral(",0.0");
  formats.EditFormat = QStringLiteral(",0.0");
  SetFormats(formats);
  // As wide as the longest figure it shows (a character more than typed).
  setFixedWidth(fontMetrics().horizontalAdvance(QString(ACap + 1, QLatin1Char('0'))) + 12);
  connect(this, &QLineEdit::editingFinished, this, [this] { Check(CheckOnCommit, true); });
  connect(this, &QLineEdit::textEdited, this, [this] { Check(CheckOnChange, false); });
}

void TtmOptionFigureEdit::SetFigure(double AValue) {
  TtmViewData cell;
  cell.SetFloat(AValue);
  SetCell(cell);
}

void TtmOptionFigureEdit::keyPressEvent(QKeyEvent* event) {
  // The edit reports no finished edit for a text that makes no figure.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) CommitNoFigure();
  TtmToolCurrencyEdit::keyPressEvent(event);
}

void TtmOptionFigureEdit::focusOutEvent(QFocusEvent* event) {
  CommitNoFigure();
  TtmToolCurrencyEdit::focusOutEvent(event);
}

void TtmOptionFigureEdit::CommitNoFigure() {
  if (hasAcceptableInput()) return;
  SetFigure(0);
  Check(CheckOnCommit, true);
}

void TtmOptionFigureEdit::Check(const std::function<double(double)>& ARule, bool AIsCommit) {
  const TtmViewData cell = Cell();
  if (cell.IsEmpty()) return;
  const double value = cell.GetFloat();
  const double kept = ARule ? ARule(value) : value;
  // A committed figure is shown in its format; one being typed only when the
  // rule changed it.
  if (AIsCommit || kept != value) SetFigure(kept);
}
