#include "tmSheetViewTestSupport.h"

#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"
#include "viewmodel/tmViewModel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QTableView>

namespace tmsheetviewtest {

namespace {

struct Text {
  QString Value;
  QRect Rect;  // in the grabbed widget's coordinates
};

// The rectangle the label's text takes, in the label's coordinates.
QRect TextRect(const QLabel& ALabel) {
  const QFontMetrics metrics(ALabel.font());
  const QRect room = ALabel.contentsRect();
  return QStyle::alignedRect(ALabel.layoutDirection(), ALabel.alignment(),
                             QSize(metrics.horizontalAdvance(ALabel.text()), metrics.height()), room);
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

  QList<Text> texts;
  for (const QLabel* label : AWidget.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&AWidget) || label->text().isEmpty()) continue;
    const QRect text = TextRect(*label);
    EXPECT_TRUE(label->contentsRect().contains(text))
        << "clipped label \"" << label->text().toStdString() << "\" in " << AName.toStdString();
    const QRect inWidget(label->mapTo(&AWidget, text.topLeft()), text.size());
    EXPECT_TRUE(AWidget.rect().contains(inWidget))
        << "label \"" << label->text().toStdString() << "\" outside " << AName.toStdString();
    texts << Text{label->text(), inWidget};
  }
  for (int a = 0; a < texts.size(); ++a) {
    for (int b = a + 1; b < texts.size(); ++b) {
      EXPECT_FALSE(texts[a].Rect.intersects(texts[b].Rect))
          << "\"" << texts[a].Value.toStdString() << "\" overlaps \"" << texts[b].Value.toStdString()
          << "\" in " << AName.toStdString();
    }
  }
  for (const QTableView* grid : AWidget.findChildren<QTableView*>()) {
    if (!grid->isVisibleTo(&AWidget) || !grid->model()) continue;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        QFont font = grid->font();
        if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
        const QRect cell = grid->visualRect(index);
        // The item view keeps a margin of a few pixels on each side.
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(text) + 6, cell.width())
            << "cell text \"" << text.toStdString() << "\" clipped in " << AName.toStdString();
        // No button laid over the cell hides its (right-aligned) text.
        const QRect textRect(cell.right() - 3 - QFontMetrics(font).horizontalAdvance(text), cell.top(),
                             QFontMetrics(font).horizontalAdvance(text), cell.height());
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

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
class SheetViewEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TtmCommonRuntime::Start();
    TtmUIRuntime::Start();
  }
  void TearDown() override {
    TtmUIRuntime::Stop();
    TtmCommonRuntime::Stop();
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new SheetViewEnvironment);

}  // namespace

QList<QString> UndoHints(TtmSheetCustomViewModel* AViewModel) {
  QList<QString> hints;
  TtmrSheetUndoItem item;
  while (AViewModel->GetIsEnableUndo() && hints.size() < 25) {
    item.Init();
    if (!AViewModel->ExecuteUndo(item)) break;
    hints << item.UndoHint;
  }
  return hints;
}

}  // namespace tmsheetviewtest
