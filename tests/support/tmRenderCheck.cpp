#include "tmRenderCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QStyleOptionButton>
#include <QTableView>

namespace tmtest {

namespace {

struct ShownText {
  QString Value;
  QRect Rect;  // in the grabbed widget's coordinates
};

// The rectangle the label's text takes, in the label's coordinates.
QRect LabelTextRect(const QLabel& ALabel) {
  const QFontMetrics metrics(ALabel.font());
  const QRect room = ALabel.contentsRect();
  if (ALabel.wordWrap()) {
    const QRect wrapped =
        metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                             int(ALabel.alignment()) | Qt::TextWordWrap, ALabel.text());
    return QStyle::alignedRect(ALabel.layoutDirection(), ALabel.alignment(), wrapped.size(), room);
  }
  return QStyle::alignedRect(ALabel.layoutDirection(), ALabel.alignment(),
                             QSize(metrics.horizontalAdvance(ALabel.text()), metrics.height()), room);
}

// The room a button has for its caption, in the button's coordinates: beside
// the indicator of a check box or radio button, inside the bevel and beside
// the icon of a push button.
QRect CaptionRoom(const QAbstractButton& AButton) {
  QStyleOptionButton option;
  option.initFrom(&AButton);
  option.text = AButton.text();
  option.icon = AButton.icon();
  option.iconSize = AButton.iconSize();
  QStyle* style = AButton.style();
  if (qobject_cast<const QCheckBox*>(&AButton)) {
    return style->subElementRect(QStyle::SE_CheckBoxContents, &option, &AButton);
  }
  if (qobject_cast<const QRadioButton*>(&AButton)) {
    return style->subElementRect(QStyle::SE_RadioButtonContents, &option, &AButton);
  }
  // A tool button's caption under its icon has the button's width.
  const auto* tool = qobject_cast<const QToolButton*>(&AButton);
  if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) return AButton.rect().adjusted(1, 0, -1, 0);
  QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, &AButton);
  if (!AButton.icon().isNull()) room.setLeft(room.left() + AButton.iconSize().width() + 4);
  return room;
}

// The caption's rectangle: left-aligned beside an indicator, centred on a push button.
QRect CaptionRect(const QAbstractButton& AButton, const QRect& ARoom) {
  const QFontMetrics metrics(AButton.font());
  const QSize text(metrics.horizontalAdvance(AButton.text()), metrics.height());
  const bool isPush = qobject_cast<const QPushButton*>(&AButton) != nullptr;
  return QStyle::alignedRect(AButton.layoutDirection(), (isPush ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                             text, ARoom);
}

void ExpectNotEmpty(const QWidget& AControl, const QString& AWhat, const QString& AName) {
  EXPECT_FALSE(AControl.width() <= 0 || AControl.height() <= 0)
      << "empty " << AWhat.toStdString() << " (" << AControl.width() << " x " << AControl.height() << ") in "
      << AName.toStdString();
}

}  // namespace

void SaveRender(QWidget& AWidget, const QString& AName) {
  const QPixmap picture = AWidget.grab();
  EXPECT_FALSE(picture.isNull()) << AName.toStdString();
  const QString dir = qEnvironmentVariable("TM_UI_PNG_DIR");
  if (!dir.isEmpty()) picture.save(QDir(dir).filePath(AName + ".png"));
}

void ExpectCleanRender(QWidget& AWidget, const QString& AName) {
  SaveRender(AWidget, AName);

  QList<ShownText> texts;
  const auto expectInside = [&](const QWidget& AControl, const QRect& AText, const QString& AValue) {
    const QRect inWidget(AControl.mapTo(&AWidget, AText.topLeft()), AText.size());
    EXPECT_TRUE(AWidget.rect().contains(inWidget))
        << "\"" << AValue.toStdString() << "\" outside " << AName.toStdString();
    texts << ShownText{AValue, inWidget};
  };
  for (const QLabel* label : AWidget.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&AWidget)) continue;
    if (!label->text().isEmpty()) ExpectNotEmpty(*label, "label \"" + label->text() + "\"", AName);
    if (label->text().isEmpty()) continue;
    const QRect text = LabelTextRect(*label);
    EXPECT_TRUE(label->contentsRect().contains(text))
        << "clipped label \"" << label->text().toStdString() << "\" in " << AName.toStdString();
    expectInside(*label, text, label->text());
  }
  for (const QAbstractButton* button : AWidget.findChildren<QAbstractButton*>()) {
    // A table's corner button is the item view's own, sized by its headers.
    if (!button->isVisibleTo(&AWidget) || button->inherits("QTableCornerButton")) continue;
    // A button with nothing to show (a focus trap) may take no room.
    if (!button->text().isEmpty() || !button->icon().isNull()) {
      ExpectNotEmpty(*button, QStringLiteral("button \"%1\" %2").arg(button->text(), button->objectName()), AName);
    }
    if (button->text().isEmpty()) continue;
    const QRect room = CaptionRoom(*button);
    const QRect text = CaptionRect(*button, room);
    EXPECT_TRUE(room.contains(text) && button->rect().contains(text))
        << "clipped caption \"" << button->text().toStdString() << "\" (" << text.width() << " in "
        << room.width() << ") in " << AName.toStdString();
    expectInside(*button, text, button->text());
  }
  for (const QLineEdit* edit : AWidget.findChildren<QLineEdit*>()) {
    if (!edit->isVisibleTo(&AWidget)) continue;
    ExpectNotEmpty(*edit, "field " + edit->objectName(), AName);
    if (edit->text().isEmpty()) continue;
    // The field's frame, its text margins and the two pixels the field keeps
    // on each side of its text.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins margins = edit->textMargins();
    const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
    EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), room)
        << "field text \"" << edit->text().toStdString() << "\" cut in " << AName.toStdString();
  }
  for (qsizetype a = 0; a < texts.size(); ++a) {
    for (qsizetype b = a + 1; b < texts.size(); ++b) {
      EXPECT_FALSE(texts[a].Rect.intersects(texts[b].Rect))
          << "\"" << texts[a].Value.toStdString() << "\" overlaps \"" << texts[b].Value.toStdString()
          << "\" in " << AName.toStdString();
    }
  }
  for (const QTableView* grid : AWidget.findChildren<QTableView*>()) {
    if (!grid->isVisibleTo(&AWidget) || !grid->model()) continue;
    ExpectNotEmpty(*grid, "grid " + grid->objectName(), AName);
    const QAbstractItemModel* model = grid->model();
    EXPECT_GT(model->rowCount(), 0) << "grid " << grid->objectName().toStdString() << " without rows in "
                                    << AName.toStdString();
    for (int r = 0; r < model->rowCount(); ++r) {
      // A record a filter hides is not shown.
      if (grid->isRowHidden(r)) continue;
      for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        QFont font = grid->font();
        // A cell's font sets only what differs from the grid's, as the view paints it.
        if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>().resolve(grid->font());
        const QRect cell = grid->visualRect(index);
        const int width = QFontMetrics(font).horizontalAdvance(text);
        // The item view keeps a margin of a few pixels on each side.
        EXPECT_LE(width + 6, cell.width())
            << "cell text \"" << text.toStdString() << "\" clipped in " << AName.toStdString();
        // No button laid over the cell hides its (right-aligned) text.
        const QRect textRect(cell.right() - 3 - width, cell.top(), width, cell.height());
        for (const QAbstractButton* button : grid->viewport()->findChildren<QAbstractButton*>()) {
          EXPECT_FALSE(button->isVisibleTo(&AWidget) && button->geometry().intersects(textRect))
              << "a button covers \"" << text.toStdString() << "\" in " << AName.toStdString();
        }
        EXPECT_TRUE(grid->viewport()->rect().contains(cell))
            << "cell " << r << "," << c << " outside its grid in " << AName.toStdString();
      }
    }
  }
}

}  // namespace tmtest
