#include "tmFigureFields.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <functional>

namespace tmtest {

namespace {

// The room a line edit clips its text to: its contents less the frame, the
// text margins and the buttons inside it.
QRectF LineEditRoom(const QLineEdit* AEdit) {
  QStyleOptionFrame option;
  option.initFrom(AEdit);
  option.rect = AEdit->rect();
  option.lineWidth = AEdit->hasFrame() ? AEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, AEdit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (AEdit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  QRect room = AEdit->style()->subElementRect(QStyle::SE_LineEditContents, &option, AEdit);
  room = room.marginsRemoved(AEdit->textMargins());
  for (const QToolButton* button : AEdit->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!button->isVisibleTo(AEdit)) continue;
    if (button->geometry().center().x() > AEdit->width() / 2) room.setRight(std::min(room.right(), button->x() - 1));
    else room.setLeft(std::max(room.left(), button->geometry().right() + 1));
  }
  return QRectF(room.x(), room.y(), room.width(), room.height());
}

// The smallest x (to a quarter pixel) where AHolds turns true, between the
// bounds (AHolds false at the lower one, true at the upper one).
double FirstX(double ALow, double AHigh, const std::function<bool(double)>& AHolds) {
  while (AHigh - ALow > 0.25) {
    const double middle = (ALow + AHigh) / 2;
    (AHolds(middle) ? AHigh : ALow) = middle;
  }
  return AHigh;
}

TtmrShownFigure ShownInLineEdit(QLineEdit* AEdit, TtmrShownFigure AShown) {
  const QString text = AEdit->displayText();
  AShown.Text = text;
  const QRectF room = LineEditRoom(AEdit);
  AShown.RoomLeft = room.left();
  AShown.RoomRight = room.right() + 1;
  AShown.Margin = 2;  // QLineEdit's horizontal margin
  if (text.isEmpty()) return AShown;
  const double y = AEdit->height() / 2.0;
  const auto boundary = [AEdit, y](double AX) {
    return AEdit->inputMethodQuery(Qt::ImCursorPosition, QPointF(AX, y)).toInt();
  };
  const QFontMetricsF metrics(AEdit->font());
  const double far = 8 * (AEdit->width() + metrics.horizontalAdvance(text)) + 100;
  // The middle of the first glyph: where the nearest boundary becomes 1.
  const double firstMiddle = FirstX(-far, far, [&](double AX) { return boundary(AX) >= 1; });
  AShown.TextLeft = firstMiddle - metrics.horizontalAdvance(text.front()) / 2;
  // The middle of the last glyph: where it becomes the text's length.
  const qsizetype n = text.size();
  const double lastMiddle = FirstX(-far, far, [&](double AX) { return boundary(AX) >= n; });
  AShown.TextRight = lastMiddle + metrics.horizontalAdvance(text.back()) / 2;
  return AShown;
}

TtmrShownFigure ShownInLabel(QLabel* ALabel, TtmrShownFigure AShown) {
  const QString text = ALabel->text();
  AShown.Text = text;
  QRectF room = ALabel->contentsRect();
  const int margin = ALabel->margin();
  room.adjust(margin, margin, -margin, -margin);
  const QFontMetricsF metrics(ALabel->font());
  int indent = ALabel->indent();
  if (indent < 0) indent = ALabel->frameWidth() > 0 ? int(metrics.horizontalAdvance(QLatin1Char('x')) / 2) : 0;
  const Qt::Alignment align = QStyle::visualAlignment(ALabel->layoutDirection(), ALabel->alignment());
  if (indent > 0) {
    if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight) room.setRight(room.right() - indent);
  }
  AShown.RoomLeft = room.left();
  AShown.RoomRight = room.right();
  const double width = metrics.horizontalAdvance(text);
  if (align & Qt::AlignRight) AShown.TextLeft = room.right() - width;
  else if (align & Qt::AlignHCenter) AShown.TextLeft = room.left() + (room.width() - width) / 2;
  else AShown.TextLeft = room.left();
  AShown.TextRight = AShown.TextLeft + width;
  return AShown;
}

// The characters of the text that stand whole inside the room, laid out from
// its left end in the field's font.
void ReadVisible(const QFont& AFont, TtmrShownFigure& AShown) {
  const QFontMetricsF metrics(AFont);
  for (qsizetype i = 0; i < AShown.Text.size(); ++i) {
    const double from = AShown.TextLeft + metrics.horizontalAdvance(AShown.Text.left(i));
    const double to = AShown.TextLeft + metrics.horizontalAdvance(AShown.Text.left(i + 1));
    if (from >= AShown.RoomLeft - 0.5 && to <= AShown.RoomRight + 0.5) AShown.Visible += AShown.Text[i];
  }
}

}  // namespace

QString TtmrShownFigure::Describe() const {
  return QStringLiteral("%1: \"%2\" read as \"%3\", drawn at %4..%5 in a room of %6..%7")
      .arg(Name, Text, Visible)
      .arg(TextLeft, 0, 'f', 1)
      .arg(TextRight, 0, 'f', 1)
      .arg(RoomLeft, 0, 'f', 1)
      .arg(RoomRight, 0, 'f', 1);
}

bool IsFigureText(const QString& AText) {
  static const QRegularExpression figure(QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?( ?%)?$|^-?\\d+(\\.\\d+)?( ?%)?$"));
  return figure.match(AText.trimmed()).hasMatch();
}

QList<QWidget*> FigureFields(QWidget* AWindow) {
  QList<QWidget*> fields;
  if (!AWindow) return fields;
  for (QWidget* widget : AWindow->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    const bool product = widget->inherits("TmvcxCurrencyEdit") || widget->inherits("TtmcxCurrencyLabel");
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->displayText();
    else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    else if (!product) continue;
    // A plain line edit or label counts when it shows a figure with
    // separators or decimals (a caption such as "1" does not).
    const bool figure = IsFigureText(text) && (text.contains(u',') || text.contains(u'.'));
    if (product || figure) fields << widget;
  }
  return fields;
}

TtmrShownFigure ShownFigure(QWidget* AField) {
  TtmrShownFigure shown;
  shown.Name = AField->objectName().isEmpty() ? QString::fromLatin1(AField->metaObject()->className())
                                               : AField->objectName();
  // Painted first: a line edit scrolls its text while it paints.
  AField->grab();
  if (auto* edit = qobject_cast<QLineEdit*>(AField)) shown = ShownInLineEdit(edit, shown);
  else if (auto* label = qobject_cast<QLabel*>(AField)) shown = ShownInLabel(label, shown);
  ReadVisible(AField->font(), shown);
  return shown;
}

QString TipOf(QWidget* AField) {
  QToolTip::hideText();
  const QPoint middle = AField->rect().center();
  QHelpEvent help(QEvent::ToolTip, middle, AField->mapToGlobal(middle));
  QApplication::sendEvent(AField, &help);
  const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return tip;
}

}  // namespace tmtest
