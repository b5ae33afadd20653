// The cargo name cell (50 UTF-16 units) keeps only whole characters of what
// is typed or pasted at its cap, in the cell's editor and in the sheet, and
// the kept name comes back byte for byte from the saved workbook.

#include "tmCappedText.h"
#include "tmCargoFixture.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace tmcargotest;
namespace CargoCol = tmCargoColumn;

namespace {

constexpr int kCargoNameCap = 50;

// The text of the open cell editor, empty when none is open.
QString EditorText(TtmControlledTableView* AGrid) {
  const auto* edit = qobject_cast<const QLineEdit*>(AGrid->Editor());
  return edit ? edit->text() : QString();
}

}  // namespace

TEST_F(CargoTest, TheCargoNameCellKeepsWholeCharactersAtItsCap) {
  for (const tmtest::TCappedTextCase& c : tmtest::CappedTextCases(kCargoNameCap)) {
    SCOPED_TRACE(c.Name);
    ClickCell(0, CargoCol::CargoName);
    ASSERT_EQ(Focus(), QPoint(0, CargoCol::CargoName));
    // The first key opens the editor with what is typed only.
    tmtest::FeedCappedText(c);
    ASSERT_NE(Grid()->Editor(), nullptr);
    EXPECT_EQ(EditorText(Grid()), c.Kept);
    Key(Qt::Key_Return);
    Settle();
    const QString name = Cargo(0).CargoName.GetString();
    EXPECT_EQ(name, c.Kept);
    EXPECT_LE(name.size(), kCargoNameCap);
  }
}

// The user's example: "船舶 " (3 units) and then ships, two units each, as
// long as they fit: 23 of them make 49 units, a 24th would need units 50 and
// 51. Saved and opened again, the name is the same, unit for unit and in
// UTF-8 byte for byte (船 E8 88 B9, 舶 E8 88 B6, a blank, each ship F0 9F 9A A2).
TEST_F(CargoTest, ACargoNameOfShipsToTheCapComesBackWholeFromTheSavedWorkbook) {
  const QString typed = tmtest::kVesselPair + QStringLiteral(" ") + tmtest::kShip.repeated(30);
  ClickCell(0, CargoCol::CargoName);
  tmtest::TypeWholeCharacters(typed);
  Key(Qt::Key_Return);
  Settle();
  const QString kept = Cargo(0).CargoName.GetString();
  const QByteArray bytes = QByteArray("\xE8\x88\xB9\xE8\x88\xB6 ") + QByteArray("\xF0\x9F\x9A\xA2").repeated(23);
  ASSERT_EQ(kept.size(), 49);
  ASSERT_EQ(kept.toUtf8(), bytes);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("ships.tmd3"));
  // As the save does: the sheet's edits go into the workbook first.
  ASSERT_TRUE(vm->Deactivate(true));
  ASSERT_TRUE(module->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
  ASSERT_TRUE(vm->Activate());
  std::unique_ptr<TtmDMWorkbook> opened;
  ASSERT_TRUE(TtmDMWorkbook::CreateFromFile(opened, links, path, QString())) << GlobalError.GetMessage().toStdString();
  TtmrCargoViewItem item;
  item.Init();
  opened->SheetViewModel()->GetCargoItem(0, item);
  EXPECT_EQ(item.CargoName.GetString(), kept);
  EXPECT_EQ(item.CargoName.GetString().toUtf8(), bytes);
}
