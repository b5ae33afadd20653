// The neighbour table of the bound-key handler over seven recording views
// (the six sections and the vessel section's diesel-oil grid).

#include "sheetview/workbook/tmSheetBoundKeyHandler.h"
#include "ui/tmView.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Records the cell it was asked to focus; reports a fixed size and focused row.
class RecordingView : public TtmGridView {
 public:
  RecordingView(const char* AName, int ARows, int AColumns, int AFocusedRecord, int AFocusedItem)
      : Name(QString::fromLatin1(AName)), Rows(ARows), Columns(AColumns), FocusedRecord(AFocusedRecord),
        FocusedItem(AFocusedItem) {}
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override {
    Q_UNUSED(Shift);
    Focused = QStringLiteral("%1(%2,%3)").arg(Name).arg(ARecordIndex).arg(AItemIndex);
    KeyReceived = Key;
  }
  int GetFocusedRecordIndex() const override { return FocusedRecord; }
  int GetFocusedItemIndex() const override { return FocusedItem; }
  int GetColumnCount() const override { return Columns; }
  int GetRowCount() const override { return Rows; }

  QString Name;
  int Rows, Columns, FocusedRecord, FocusedItem;
  QString Focused;
  int KeyReceived = -1;
};

struct Views {
  // Sizes and focused cells chosen apart so that a wrong source shows.
  RecordingView vessel{"vessel", 3, 2, 1, 1};
  RecordingView doCons{"do", 2, 5, 0, 0};
  RecordingView cargo{"cargo", 4, 16, 2, 5};
  RecordingView port{"port", 8, 20, 3, 7};
  RecordingView operation{"operation", 12, 2, 6, 1};
  RecordingView bunker{"bunker", 9, 3, 5, 2};
  RecordingView result{"result", 10, 1, 4, 0};
  TtmSheetBoundKeyHandler handler{&vessel, &doCons, &cargo, &port, &operation, &bunker, &result};

  QList<RecordingView*> All() { return {&vessel, &doCons, &cargo, &port, &operation, &bunker, &result}; }
  RecordingView* ByName(const QString& AName) {
    for (RecordingView* view : All()) {
      if (view->Name == AName) return view;
    }
    return nullptr;
  }
  // The one focus request made, or "" (none) with the key left.
  QString Handle(const QString& AFrom, int AKey, Qt::KeyboardModifiers AShift, int& AKeyAfter) {
    int key = AKey;
    handler.HandleBoundKey(ByName(AFrom), key, 0, 0, AShift);
    AKeyAfter = key;
    QString focused;
    for (RecordingView* view : All()) {
      if (!view->Focused.isEmpty()) focused += view->Focused;
    }
    return focused;
  }
};

struct Row {
  const char* From;
  int Key;
  bool Shift;
  const char* Focused;  // "" when no view is focused
  int KeyAfter;         // -1: the key as it came in
};

// The grid controller's key codes.
constexpr int Tab = 9, Enter = 13, Left = 37, Up = 38, Right = 39, Down = 40, Other = 65;

// Every cell of the neighbour table. first(X) = (0,0); last(X) = (rows-1,
// cols-1); view(X) = X's own focused cell with Tab cleared afterwards; row
// start/end = X's focused row at item 0 / the last column.
const Row kTable[] = {
    {"vessel", Tab, false, "cargo(0,0)", -1},
    {"vessel", Tab, true, "", 0},
    {"vessel", Enter, false, "cargo(0,0)", -1},
    {"vessel", Left, false, "", 0},
    {"vessel", Up, false, "", 0},
    {"vessel", Right, false, "", 0},
    {"vessel", Down, false, "cargo(2,5)", -1},
    {"vessel", Other, false, "", 0},
    {"cargo", Tab, false, "port(0,0)", -1},
    // Shift+Tab: the last cell of the DO grid, 2 rows x 5 columns -> (1,4).
    {"cargo", Tab, true, "do(1,4)", -1},
    {"cargo", Enter, false, "port(0,0)", -1},
    {"cargo", Left, false, "", 0},
    {"cargo", Up, false, "vessel(1,1)", -1},
    {"cargo", Right, false, "", 0},
    {"cargo", Down, false, "port(3,7)", -1},
    {"cargo", Other, false, "", 0},
    {"port", Tab, false, "operation(0,0)", -1},
    // last(cargo): 4 x 16 -> (3,15).
    {"port", Tab, true, "cargo(3,15)", -1},
    {"port", Enter, false, "operation(0,0)", -1},
    {"port", Left, false, "", 0},
    {"port", Up, false, "cargo(2,5)", -1},
    {"port", Right, false, "", 0},
    // Right after opening the last result-area view is operation expense.
    {"port", Down, false, "operation(6,1)", -1},
    {"port", Other, false, "", 0},
    {"operation", Tab, false, "bunker(0,0)", -1},
    // last(port): 8 x 20 -> (7,19).
    {"operation", Tab, true, "port(7,19)", -1},
    {"operation", Enter, false, "bunker(0,0)", -1},
    {"operation", Left, false, "", 0},
    {"operation", Up, false, "port(7,19)", -1},
    // row start(bunker): bunker's focused row 5, item 0.
    {"operation", Right, false, "bunker(5,0)", -1},
    {"operation", Down, false, "", 0},
    {"operation", Other, false, "", 0},
    {"bunker", Tab, false, "result(0,0)", -1},
    {"bunker", Tab, true, "operation(4,0)", -1},
    {"bunker", Enter, false, "result(0,0)", -1},
    // row end(operation): operation's focused row 6, last of 2 columns.
    {"bunker", Left, false, "operation(6,1)", -1},
    {"bunker", Up, false, "port(7,19)", -1},
    {"bunker", Right, false, "result(4,0)", -1},
    {"bunker", Down, false, "", 0},
    {"bunker", Other, false, "", 0},
    {"result", Tab, false, "", 0},
    // record 3, last of the bunker view's 3 columns.
    {"result", Tab, true, "bunker(3,2)", -1},
    {"result", Enter, false, "", -1},
    // row end(bunker): row 5, item 2.
    {"result", Left, false, "bunker(5,2)", -1},
    {"result", Up, false, "port(7,19)", -1},
    {"result", Right, false, "", 0},
    {"result", Down, false, "", 0},
    {"result", Other, false, "", 0},
};

TEST(SheetBoundKeyHandlerTest, EveryCellOfTheNeighbourTable) {
  for (const Row& row : kTable) {
    Views views;
    int keyAfter = 0;
    const QString focused =
        views.Handle(QString::fromLatin1(row.From), row.Key, row.Shift ? Qt::ShiftModifier : Qt::NoModifier, keyAfter);
    SCOPED_TRACE(QStringLiteral("%1 key %2%3").arg(row.From).arg(row.Key).arg(row.Shift ? " shift" : "").toStdString());
    EXPECT_EQ(focused.toStdString(), std::string(row.Focused));
    EXPECT_EQ(keyAfter, row.KeyAfter == -1 ? row.Key : row.KeyAfter);
  }
}

TEST(SheetBoundKeyHandlerTest, ViewMovesPassTheKeyOnAndClearOnlyTab) {
  // view(X) hands the key to X and clears a Tab afterwards; Down stays.
  Views views;
  int key = Down;
  views.handler.HandleBoundKey(&views.vessel, key, 0, 0, Qt::NoModifier);
  EXPECT_EQ(views.cargo.KeyReceived, Down);
  EXPECT_EQ(key, Down);
  // Shift is passed on with Up from cargo to the vessel section.
  Views again;
  key = Up;
  again.handler.HandleBoundKey(&again.cargo, key, 0, 0, Qt::ShiftModifier);
  EXPECT_EQ(again.vessel.Focused, QStringLiteral("vessel(1,1)"));
}

TEST(SheetBoundKeyHandlerTest, DownFromPortGoesToTheResultAreaViewFocusedLast) {
  Views views;
  views.handler.SetFocusedView(&views.result);
  views.handler.SetFocusedView(&views.cargo);  // not a result-area view: ignored
  int key = Down;
  views.handler.HandleBoundKey(&views.port, key, 0, 0, Qt::NoModifier);
  EXPECT_EQ(views.result.Focused, QStringLiteral("result(4,0)"));
  EXPECT_TRUE(views.operation.Focused.isEmpty());

  Views other;
  other.handler.SetFocusedView(&other.bunker);
  key = Down;
  other.handler.HandleBoundKey(&other.port, key, 0, 0, Qt::NoModifier);
  EXPECT_EQ(other.bunker.Focused, QStringLiteral("bunker(5,2)"));
}

TEST(SheetBoundKeyHandlerTest, AnotherViewIsIgnored) {
  Views views;
  RecordingView stranger("stranger", 1, 1, 0, 0);
  int key = Tab;
  views.handler.HandleBoundKey(&stranger, key, 0, 0, Qt::NoModifier);
  EXPECT_EQ(key, Tab);
  for (RecordingView* view : views.All()) EXPECT_TRUE(view->Focused.isEmpty());
}

}  // namespace
