#pragma once

// A workbook window with the test port table, shown and active, whose boxes run
// nested event loops of their own (LoopingModalBackend), with helpers that find
// a section's cell by its column caption, click it, type into whatever has the
// keyboard focus and read what the cell shows.

#include "tmWorkbookFormFixture.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmUserInput.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace tmworkbooktest {

// Shows each dialog with exec(), as the program's own backend does, and answers
// it from a timer inside that loop: first the case's step runs (it may refresh
// the sheet or close a window), then the button with the answer's caption is
// clicked (the dialog is rejected when there is none).
class LoopingModalBackend : public TtmModalBackend {
 public:
  LoopingModalBackend() : FPrevious(SetCurrent(this)) {}
  ~LoopingModalBackend() override { SetCurrent(FPrevious); }
  LoopingModalBackend(const LoopingModalBackend&) = delete;
  LoopingModalBackend& operator=(const LoopingModalBackend&) = delete;

  QString Answer;
  std::function<void()> WhileShown;
  QStringList Shown;

  int ExecModal(QDialog& ADialog) override {
    const auto* box = qobject_cast<const QMessageBox*>(&ADialog);
    const QVariant text = ADialog.property(mvUtilsForUI::kMessageTextProperty);
    Shown << (box ? box->text() : text.isValid() ? text.toString() : ADialog.windowTitle());
    const QPointer<QDialog> dialog(&ADialog);
    QTimer::singleShot(100, &ADialog, [this, dialog] {
      if (WhileShown) WhileShown();
      if (!dialog) return;
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->isHidden() && button->text().remove(QLatin1Char('&')) == Answer) {
          button->click();
          return;
        }
      }
      dialog->reject();
    });
    TtmUserInput::MarkTakesInput(ADialog);
    return ADialog.exec();
  }

 private:
  TtmModalBackend* FPrevious;
};

class WorkbookFormKeysTest : public WorkbookFormTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    ShowActiveWindowWithPorts();
  }

  // The grid of a section whose header names the column (the nth such grid of
  // the section, for a caption that several grids show); its index in AColumn.
  TtmControlledTableView* GridOf(const QString& ASection, const QString& AColumn, int& AColumnIndex,
                                 int ANth = 0) const {
    auto* section = form->findChild<QWidget*>(ASection);
    if (!section) return nullptr;
    for (TtmControlledTableView* grid : section->findChildren<TtmControlledTableView*>()) {
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == AColumn &&
            ANth-- == 0) {
          AColumnIndex = c;
          return grid;
        }
      }
    }
    return nullptr;
  }
  void ClickCell(const QString& ASection, const QString& AColumn, int ARow, int ANth = 0) {
    ClickCellNow(ASection, AColumn, ARow, ANth);
    if (HasFatalFailure()) return;
    Turn();
    int column = -1;
    TtmControlledTableView* grid = GridOf(ASection, AColumn, column, ANth);
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(ARow, column)) << AColumn.toStdString();
  }
  // A click on a cell as the window system delivers it, with nothing posted
  // run after it.
  void ClickCellNow(const QString& ASection, const QString& AColumn, int ARow, int ANth = 0) {
    int column = -1;
    TtmControlledTableView* grid = GridOf(ASection, AColumn, column, ANth);
    ASSERT_NE(grid, nullptr) << AColumn.toStdString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(ARow, column)).center());
  }
  QString CellText(const QString& ASection, const QString& AColumn, int ARow, int ANth = 0) const {
    int column = -1;
    TtmControlledTableView* grid = GridOf(ASection, AColumn, column, ANth);
    return grid ? grid->model()->index(ARow, column).data().toString() : QStringLiteral("<no cell>");
  }
  // Keys go where the keyboard focus is, as a user's do.
  static void Type(const QString& AText) {
    for (const QChar c : AText) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  static void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), AKey, AModifiers);
  }
  // Runs the posted work, the boxes it raises included, until nothing is left.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      Turn();
      QTest::qWait(150);
    }
  }
  int KeptEditors() const {
    int kept = 0;
    for (TtmControlledTableView* grid : form->findChildren<TtmControlledTableView*>()) {
      kept += grid->Delegate()->KeptEditorCount();
    }
    return kept;
  }

  // Where the keyboard focus is: the grid's current cell, (-1, -1) outside it.
  QPoint FocusIn(const QString& ASection, const QString& AColumn, int ANth = 0) const {
    int column = -1;
    TtmControlledTableView* grid = GridOf(ASection, AColumn, column, ANth);
    QWidget* focus = QApplication::focusWidget();
    if (!grid || !focus || (focus != grid && !grid->isAncestorOf(focus))) return {-1, -1};
    return {grid->currentIndex().row(), grid->currentIndex().column()};
  }

  LoopingModalBackend loop;
  std::unique_ptr<CloseCountingWindow> simulator;
};

}  // namespace tmworkbooktest
