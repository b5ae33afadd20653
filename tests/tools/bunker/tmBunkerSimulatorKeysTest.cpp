// The bunker simulator's bound keys over four recording views (and the vessel
// view's DO part): which view each key moves to and which cell it asks for.
// The keys come as the grids raise them (grid key codes, Shift+Tab as Tab with
// Shift).

#include "tools/bunker/tmBunkerSimulatorBoundKeyHandler.h"
#include "ui/grid/tmGridController.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Records every call as "<name> focus r,c" or "<name> enter".
class RecordingKeyView : public ItmBunkerBoundKeyView {
 public:
  RecordingKeyView(QString AName, QStringList& ALog, int ARows, int AColumns)
      : FName(std::move(AName)), FLog(ALog), FRows(ARows), FColumns(AColumns) {}
  void FocusCell(int& Key, Qt::KeyboardModifiers, int ARecordIndex, int AItemIndex) override {
    FLog << QStringLiteral("%1 focus %2,%3").arg(FName).arg(ARecordIndex).arg(AItemIndex);
    Key = 0;
  }
  int ColumnCount() const override { return FColumns; }
  int RowCount() const override { return FRows; }
  void Enter(int& Key, Qt::KeyboardModifiers) override {
    FLog << FName + QStringLiteral(" enter");
    if (Key == tmGridKey::Tab) Key = 0;
  }

 private:
  QString FName;
  QStringList& FLog;
  int FRows;
  int FColumns;
};

struct KeyCase {
  const char* From;
  int Key;
  Qt::KeyboardModifiers Shift;
  const char* Expected;  // "" for nothing
  bool IsSwallowed;      // Key was set to 0
};

TEST(BunkerSimulatorBoundKeys, EachViewSendsEachKeyToItsNeighbour) {
  QStringList log;
  RecordingKeyView vessel(QStringLiteral("vessel"), log, 1, 4);
  RecordingKeyView vesselDo(QStringLiteral("do"), log, 4, 3);
  RecordingKeyView supply(QStringLiteral("supply"), log, 12, 13);
  RecordingKeyView price(QStringLiteral("price"), log, 16, 6);
  RecordingKeyView total(QStringLiteral("total"), log, 4, 4);
  TtmBunkerSimulatorBoundKeyHandler handler(&vessel, &vesselDo, &total, &price, &supply);
  const auto view = [&](const QString& AName) -> ItmBunkerBoundKeyView* {
    if (AName == "vessel") return &vessel;
    if (AName == "supply") return &supply;
    if (AName == "price") return &price;
    return &total;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const KeyCase cases[] = {
      {"vessel", tmGridKey::Tab, none, "supply focus 0,0", true},
      {"vessel", tmGridKey::Tab, shift, "", true},
      {"vessel", tmGridKey::Enter, none, "supply focus 0,0", true},
      {"vessel", tmGridKey::Down, none, "supply enter", false},
      {"vessel", tmGridKey::Up, none, "", false},
      {"supply", tmGridKey::Tab, none, "price focus 0,0", true},
      // The last cell of the DO part: last row, last column.
      {"supply", tmGridKey::Tab, shift, "do focus 3,2", true},
      {"supply", tmGridKey::Enter, none, "price focus 0,0", true},
      {"supply", tmGridKey::Up, none, "vessel enter", false},
      {"supply", tmGridKey::Right, none, "price enter", false},
      {"supply", tmGridKey::Left, none, "", false},
      {"price", tmGridKey::Tab, none, "total focus 0,0", true},
      {"price", tmGridKey::Tab, shift, "supply focus 11,12", true},
      {"price", tmGridKey::Enter, none, "total focus 0,0", true},
      {"price", tmGridKey::Left, none, "supply enter", false},
      {"price", tmGridKey::Up, none, "vessel enter", false},
      {"price", tmGridKey::Down, none, "total enter", false},
      {"total", tmGridKey::Tab, none, "", false},
      {"total", tmGridKey::Up, none, "price enter", false},
      {"total", tmGridKey::Down, none, "", false},
  };
  for (const KeyCase& c : cases) {
    log.clear();
    int key = c.Key;
    handler.ProcessBoundKey(view(QString::fromLatin1(c.From)), key, 0, 0, c.Shift);
    const QString expected = QString::fromLatin1(c.Expected);
    SCOPED_TRACE(std::string(c.From) + " key " + std::to_string(c.Key));
    EXPECT_EQ(log.join(';'), expected);
    EXPECT_EQ(key == 0, c.IsSwallowed);
  }
}

}  // namespace
