// The workbook window with its real sections and a port table: a port typed
// into the port rotation grid is stored, the leg behind it opens for a
// distance, and a committed figure goes through view, presenter and sheet to
// the result section. The window's port table over the port table service is
// checked on its own.

#include "tmWorkbookFormFixture.h"

#include "sheetview/port/tmPortRotationColumns.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"

#include <QApplication>
#include <QLabel>

namespace tmworkbooktest {
namespace {

namespace P = tmPortColumn;

class WorkbookFormSectionsTest : public WorkbookFormTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    ShowActiveWindowWithPorts();
    port = static_cast<TtmPortRotationView*>(form->Sections().PortRotation->View());
  }

  TtmControlledTableView* PortGrid() const { return port->Frame()->Grid(); }
  bool FocusPortCell(int ARecord, int AItem) {
    PortGrid()->setFocus();
    return port->Frame()->Controller().TryFocus(ARecord, AItem);
  }
  // Types into a port rotation cell (opening its editor), presses Enter and
  // lets the deferred calls and the refresh run.
  void TypeInto(int ARecord, int AItem, const QString& AText) {
    ASSERT_TRUE(FocusPortCell(ARecord, AItem)) << ARecord << "," << AItem;
    QTest::keyClick(PortGrid(), AText.at(0).toLatin1());
    ASSERT_NE(PortGrid()->Editor(), nullptr) << "no editor at " << ARecord << "," << AItem;
    QTest::keyClicks(PortGrid()->Editor(), AText.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Turn();
  }
  TtmrPortViewItem PortLine(int ARecord) const {
    TtmrPortViewItem item;
    vm->GetPortItem(ARecord, item);
    return item;
  }

  TtmPortRotationView* port = nullptr;
};

TEST_F(WorkbookFormSectionsTest, ATypedPortIsStoredAndItsLegTakesADistanceThatRecalculates) {
  ASSERT_GE(vm->GetPortItemCount(), 6);  // a new sheet holds the window's least 6 lines
  // Without a port on the line its leg figures are closed.
  EXPECT_FALSE(FocusPortCell(1, P::Distance));

  TypeInto(0, P::PortName, QStringLiteral("ROT"));
  TypeInto(1, P::PortName, QStringLiteral("SING"));
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join("|").toStdString();
  // The list's first match was taken and stored with the table's position.
  EXPECT_EQ(PortLine(0).Port.Data.GetName(), QStringLiteral("ROTTERDAM"));
  EXPECT_EQ(PortLine(1).Port.Data.GetName(), QStringLiteral("SINGAPORE"));
  EXPECT_NEAR(PortLine(1).Port.Data.FDataValue.Latitude, 1.29, 1e-9);
  EXPECT_TRUE(PortGrid()->model()->index(1, P::PortName).data().toString().startsWith(QStringLiteral("SINGAPORE")));

  // Now the second line's leg opens.
  EXPECT_TRUE(FocusPortCell(1, P::Distance));
  auto* result = static_cast<TtmResultView*>(form->Sections().Result->View());
  const int resultBefore = result->RefreshSequence();
  TypeInto(1, P::Speed, QStringLiteral("12.5"));
  TypeInto(1, P::WeatherFactor, QStringLiteral("5"));
  TypeInto(1, P::Distance, QStringLiteral("3000"));
  EXPECT_DOUBLE_EQ(PortLine(1).Distance.GetFloat(), 3000);
  // 3,000 nm at 12.5 kn with 5 % weather: 3,000 x 1.05 / (12.5 x 24) = 10.5 days.
  EXPECT_NEAR(PortLine(1).SeaDay.GetFloat(), 10.5, 1e-9);
  EXPECT_EQ(PortGrid()->model()->index(1, P::SeaDay).data().toString(), QStringLiteral("10.50"));
  EXPECT_EQ(port->Frame()->Total(2)->text(), QStringLiteral("10.50"));
  EXPECT_GT(result->RefreshSequence(), resultBefore);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("Modified"));

  // The hire over that voyage: 10.5 days (the one leg; the new sheet's port
  // lines hold no port days) x 10,000 a day, no address commission = 105,000.
  TtmSectionGrid* hire = result->Frame()->Grid1();
  QTest::mouseClick(hire->Grid()->viewport(), Qt::LeftButton, {},
                    hire->Grid()->visualRect(hire->Model()->index(0, 0)).center());
  Turn();
  QTest::keyClick(hire->Grid(), '1');
  QWidget* editor = hire->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("0000"));
  QTest::keyClick(editor, Qt::Key_Return);
  Turn();
  EXPECT_DOUBLE_EQ(result->DataSet.HireDay.GetFloat(), 10000);
  EXPECT_NEAR(result->DataSet.TotalHire.GetFloat(), 105000, 1e-6);
}

TEST(WorkbookPortTableTest, ReadsTheSortedListNamesAndCanalsOfThePortTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("ports.ptd"));
  ASSERT_TRUE(WriteTestPortTable(path));
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(path, false));
  TtmPTD ptd;

  // Without the service every answer is the empty one.
  TtmWorkbookPortTable table;
  EXPECT_EQ(table.SortedPortCount(), 0);
  EXPECT_EQ(table.SortedPort(0), nullptr);
  EXPECT_EQ(table.SortedPortText(0), QString());
  EXPECT_FALSE(table.IsCanal(QStringLiteral("SUEZ CANAL (RP)")));
  table.SetIsShowTimeZone(true);  // nothing to set, nothing breaks

  ptd.SetPTD(&file);
  table.SetPTD(&ptd);
  // Three ports and the canal, in name order.
  ASSERT_EQ(table.SortedPortCount(), 4);
  const char* order[] = {"BUSAN", "ROTTERDAM", "SINGAPORE", "SUEZ CANAL (RP)"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(table.SortedPort(i), nullptr) << i;
    EXPECT_STREQ(table.SortedPort(i)->Name, order[i]);
    EXPECT_TRUE(table.SortedPortText(i).startsWith(QString::fromLatin1(order[i]).section(QLatin1Char(' '), 0, 0)))
        << table.SortedPortText(i).toStdString();
  }
  EXPECT_EQ(table.SortedPort(4), nullptr);
  EXPECT_EQ(table.SortedPort(-1), nullptr);
  EXPECT_EQ(table.SortedPortText(4), QString());

  EXPECT_TRUE(table.IsCanal(QStringLiteral("SUEZ Canal (RP)")));
  EXPECT_FALSE(table.IsCanal(QStringLiteral("ROTTERDAM")));
  // A position becomes a "DEC:" coordinate record carrying it.
  const _PTD_PORT position = table.GetPort(8, 103.85, 1.29);
  EXPECT_TRUE(QString::fromLatin1(position.Name).startsWith(QStringLiteral("DEC:")));
  EXPECT_DOUBLE_EQ(position.Latitude, 1.29);
  EXPECT_DOUBLE_EQ(position.Longitude, 103.85);
  EXPECT_DOUBLE_EQ(double(position.TimeZone), 8.0);
  // The display flags reach the service, and its names follow them.
  table.SetIsShowTimeZone(false);
  table.SetIsShowFullCountryName(false);
  EXPECT_FALSE(ptd.IsShowTimeZone());
  const QString plain = table.GetDisplayPortName(*table.SortedPort(0));
  table.SetIsShowTimeZone(true);
  EXPECT_TRUE(ptd.IsShowTimeZone());
  // BUSAN's zone is UTC+9.
  EXPECT_EQ(table.GetDisplayPortName(*table.SortedPort(0)), plain + QStringLiteral(" [+09:00]"));
  table.SetIsShowFullCountryName(true);
  EXPECT_TRUE(ptd.IsShowFullCountryName());
}

}  // namespace
}  // namespace tmworkbooktest
