// The sheet print frame over the shipped sheet templates, filled from view data
// made here (two decimals, the tests' English number format): the formats of
// the values, port names, the reserved rows that go, the approval block, the
// page, and the other expenses with their overflow row.
#include "print/template/tmSheetPrintView.h"
#include "tmRecordingShell.h"

#include "common/runtime/tmError.h"
#include "common/types/mvTypes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString kPortraitTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
const QString kLandscapeTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");

constexpr auto kPortrait = TtmePrintViewMode::tmePmPortrait;
constexpr auto kLandscape = TtmePrintViewMode::tmePmLandscape;

// A port table that knows one port by its display name.
class OnePortTable : public ItmPortViewTable {
 public:
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    return QString::fromLatin1(APort.Name) == QLatin1String("SINGAPORE") ? QStringLiteral("SINGAPORE (SG) [+08:00]")
                                                                          : QString();
  }
  bool IsCanal(const QString&) override { return false; }
};

// i x 100 as the sheet prints it with two decimals: "100.00" ... "1,200.00".
QString Hundreds(int AHundreds) {
  const int value = AHundreds * 100;
  if (value < 1000) return QStringLiteral("%1.00").arg(value);
  return QStringLiteral("%1,%2.00").arg(value / 1000).arg(value % 1000, 3, 10, QLatin1Char('0'));
}

_PTD_PORT PortRecord(const char* AName, char ANameType) {
  _PTD_PORT port{};
  std::strncpy(port.Name, AName, sizeof(port.Name) - 1);
  port.NameType = ANameType;
  return port;
}

class SheetPrintFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    view.Frame().PortraitTemplate().SetTemplatePath(kPortraitTemplate);
    view.Frame().LandscapeTemplate().SetTemplatePath(kLandscapeTemplate);
    view.SetPTD(&ports);
    view.DecimalPlace = 2;
  }
  void TearDown() override { GlobalError.Clear(); }

  TtmSpreadSheetDocument& Document() { return view.Frame().SpreadSheet().SheetTable(); }
  const TtmSpreadSheetTemplate& Template() { return view.Frame().CurrentTemplate(); }
  void Fill(TtmePrintViewMode AMode) {
    view.PrintOption().PrintMode = AMode;
    ASSERT_TRUE(view.Frame().UpdateFrame(true)) << GlobalError.GetMessage().toStdString();
  }
  // What the cell of the tag shows ARow rows below its template row, once
  // AGone rows above it were deleted.
  QString At(const QString& ATag, int ARow = 0, int AGone = 0) {
    EXPECT_TRUE(Template().ContainKey(ATag)) << ATag.toStdString();
    const QPoint at = Template().GetValue(ATag);
    return Document().CellText(at.y() + ARow - AGone, at.x());
  }
  int Row(const QString& ATag) { return Template().GetValue(ATag).y(); }

  // ACount cargo rows; each empty unless filled by the test afterwards.
  void AddCargoes(int ACount) {
    for (int i = 0; i < ACount; ++i) {
      TtmrCargoViewItem item;
      item.Init();
      view.AddCargoItem(item);
    }
  }
  void AddPorts(int ACount) {
    for (int i = 0; i < ACount; ++i) {
      TtmrPortViewItem item;
      item.Init();
      view.AddPortItem(item);
    }
  }
  // Other expense i (from 1) named "Item i" costing i x 100.
  void AddOthers(int ACount) {
    for (int i = 1; i <= ACount; ++i) {
      TtmrOtherExpenseViewItem item;
      item.Init();
      item.Item.SetString(QStringLiteral("Item %1").arg(i));
      item.Cost.SetFloat(i * 100);
      view.AddOtherItem(item);
    }
  }

  tmtest::RecordingShell shell;
  OnePortTable ports;
  TtmSheetPrintView view;
};

TEST_F(SheetPrintFrameTest, ValuesTakeTheirFormatsInBothLayouts) {
  view.VesselInfoDataSet.VesselDWT.SetNull();
  view.VesselInfoDataSet.VesselDraft.SetFloat(10);
  view.VesselSpeedMode.SetString(QStringLiteral("Full"));
  // Twenty cargo rows and 22 port rows: no reserved row goes, so every tag
  // keeps its template row.
  TtmrCargoViewItem cargo;
  cargo.Init();
  cargo.AddComm.SetFloat(1.5);
  cargo.LoadingPort.Data.Assign(PortRecord("SINGAPORE", 'P'), true);
  view.AddCargoItem(cargo);
  cargo.Init();
  cargo.Quantity.SetFloat(75000);
  view.AddCargoItem(cargo);
  AddCargoes(18);
  TtmrPortViewItem port;
  port.Init();
  port.WeatherFactor.SetFloat(5);
  port.UseShoreCrane.SetBoolean(true);
  port.Port.Data.Assign(PortRecord("SINGAPORE", 'P'), true);
  view.AddPortItem(port);
  port.Init();
  port.UseShoreCrane.SetBoolean(false);
  port.Port.Data.Assign(PortRecord("Atlantis", 0), true);  // not in the table: the typed name
  view.AddPortItem(port);
  port.Init();
  port.Port.Data.Assign(PortRecord("", 0), true);  // nothing typed
  view.AddPortItem(port);
  AddPorts(19);

  for (const TtmePrintViewMode mode : {kPortrait, kLandscape}) {
    SCOPED_TRACE(mode == kPortrait ? "portrait" : "landscape");
    Fill(mode);
    struct Case {
      const char* Tag;
      int Row;  // below the tag's row
      const char* Shown;
    };
    const Case cases[] = {
        {"$V_DWT", 0, "0"},  // empty: as zero
        {"$V_Draft", 0, "10.00"},
        {"$V_SpdType", 0, "Full"},
        {"$C_Quantity", 0, ""},  // empty: left empty
        {"$C_Quantity", 1, "75,000.00"},
        {"$C_A.Comm", 0, "1.50%"},
        {"$C_A.Comm", 1, ""},  // no "%" after nothing
        {"$C_Start", 0, "1"},
        {"$C_Start", 1, "2"},
        {"$C_Start", 2, "3"},
        {"$C_Start", 19, "20"},
        {"$P_W.F", 0, "5.0%"},
        {"$P_W.F", 1, ""},
        {"$P_ShoreCrane", 0, "Use"},
        {"$P_ShoreCrane", 1, ""},
        // Short display names: cut before "[", "(" as "-", ")" dropped.
        {"$P_Port", 0, "SINGAPORE -SG "},
        {"$P_Port", 1, "Atlantis"},
        {"$P_Port", 2, "Invalid Port"},
        // Totals of empty cells print as zero.
        {"$C_TotalQuantity", 0, "0.00"},
        {"$P_TotalDistance", 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.Tag, c.Row), c.Shown) << c.Tag << " row " << c.Row;
    EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  }
  // The second port table of the portrait layout and the cargo ports of the
  // landscape one.
  Fill(kPortrait);
  EXPECT_EQ(At("$P2_Port", 1), "Atlantis");
  EXPECT_EQ(At("$P2_Port", 2), "Invalid Port");
  EXPECT_FALSE(Template().ContainKey("$C_LoadingPort"));
  Fill(kLandscape);
  EXPECT_EQ(At("$C_LoadingPort"), "SINGAPORE -SG ");
  EXPECT_FALSE(Template().ContainKey("$P2_Port"));
}

TEST_F(SheetPrintFrameTest, EmptyCargoAndPortBlocksLoseTheirReservedRows) {
  view.ResultDataSet.ProfitLoss.SetFloat(1446870);
  view.ApprovalInfoSet.Approval1.SetString(QStringLiteral("Master"));
  AddPorts(2);
  view.PortDataSet.ResultOfDistance.SetFloat(22920);
  for (const TtmePrintViewMode mode : {kPortrait, kLandscape}) {
    SCOPED_TRACE(mode == kPortrait ? "portrait" : "landscape");
    Fill(mode);
    // No cargo: rows "$C_Account" to "$C_End" went, 20 in all; the totals
    // and the ports moved up by them.
    EXPECT_EQ(Row("$C_End") - Row("$C_Account") + 1, 20);
    EXPECT_EQ(At("$C_TotalQuantity", 0, 20), "0.00");
    EXPECT_EQ(At("$P_TotalDistance", 0, 20 + 20), "22,920");  // 2 of 22 port rows kept
    EXPECT_EQ(At("$S_Start"), "");
    EXPECT_EQ(At("$S_End"), "");
    EXPECT_EQ(At("$Approval1"), "Master");
    EXPECT_EQ(Document().ColumnWidth(0), 0);
    const TtmrSpreadSheetPage& page = Document().Page();
    EXPECT_EQ(page.MarginTop, 6400);
    EXPECT_EQ(page.MarginBottom, 12500);
    EXPECT_EQ(page.MarginHeader, 6350);
    EXPECT_EQ(page.MarginFooter, 6350);
    EXPECT_EQ(page.MarginLeft, mode == kPortrait ? 9000 : 15000);
    EXPECT_EQ(page.MarginRight, mode == kPortrait ? 9000 : 15000);
    EXPECT_EQ(page.Orientation,
              mode == kPortrait ? TtmePageOrientation::tmePoPortrait : TtmePageOrientation::tmePoLandscape);
  }

  // No ports either: both port tables of the portrait layout go too.
  view.Clear();
  view.DecimalPlace = 2;
  view.ResultDataSet.ProfitLoss.SetFloat(1446870);
  AddOthers(12);
  Fill(kPortrait);
  EXPECT_EQ(At("$Profit", 0, 20 + 22 + 22), "1,446,870.00");
  EXPECT_EQ(At("$O3_Cost", 3, 20 + 22 + 22), "1,200.00");
  Fill(kLandscape);
  EXPECT_EQ(At("$Profit", 0, 20 + 22), "1,446,870.00");
}

TEST_F(SheetPrintFrameTest, AHiddenApprovalBlockIsClearedAndNoTagReachesThePaper) {
  view.ApprovalInfoSet.Approval1.SetString(QStringLiteral("Master"));
  view.VesselInfoDataSet.VesselName.SetString(QStringLiteral("MavrelJ"));
  view.PrintOption().ShowSignBlock = false;
  for (const TtmePrintViewMode mode : {kPortrait, kLandscape}) {
    SCOPED_TRACE(mode == kPortrait ? "portrait" : "landscape");
    Fill(mode);
    const QPoint approval = Template().GetValue("$Approval1");
    EXPECT_EQ(Document().Cell(approval.y(), approval.x()), nullptr);
    EXPECT_EQ(At("$VesselName"), "MavrelJ");  // left of the block
    for (const auto& [position, cell] : Document().Cells())
      EXPECT_FALSE(cell.Text.startsWith('$')) << cell.Text.toStdString();
  }
}

struct PrintOthersCase {
  TtmePrintViewMode Mode;
  int Count;
  QString EndItem;
  QString EndCost;
};

// Other expense i costs i x 100. Portrait shows twelve in three groups of
// four, landscape eleven; the overflow row stands for the rest: 13 in
// portrait leaves item 13 (1,300); 15 leaves 13 to 15 (1,300 + 1,400 +
// 1,500 = 4,200); 12 in landscape leaves item 12 (1,200).
TEST_F(SheetPrintFrameTest, OtherExpensesFillTheirGroupsAndTheOverflowRow) {
  const PrintOthersCase cases[] = {
      {kPortrait, 12, "", ""},
      {kPortrait, 13, "And 1Other(s)", "1,300.00"},
      {kPortrait, 15, "And 3Other(s)", "4,200.00"},
      {kLandscape, 11, "", ""},
      {kLandscape, 12, "And 1Other(s)", "1,200.00"},
      {kLandscape, 30, "And 19Other(s)", "39,900.00"},  // 1,200 + ... + 3,000 = 19 x 2,100
  };
  for (const PrintOthersCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Mode == kPortrait ? "portrait" : "landscape").arg(c.Count).toStdString());
    view.Clear();
    view.DecimalPlace = 2;
    AddCargoes(20);
    AddPorts(22);
    AddOthers(c.Count);
    Fill(c.Mode);
    const int shown = c.Mode == kPortrait ? 12 : 11;
    for (int i = 0; i < shown; ++i) {
      const int group = c.Mode == kPortrait ? i / 4 : 0;
      const int row = c.Mode == kPortrait ? i % 4 : i;
      EXPECT_EQ(At(QStringLiteral("$O%1_Item").arg(group + 1), row), QStringLiteral("Item %1").arg(i + 1));
      EXPECT_EQ(At(QStringLiteral("$O%1_Cost").arg(group + 1), row), Hundreds(i + 1));
    }
    EXPECT_EQ(At("$O_Item_End"), c.EndItem);
    EXPECT_EQ(At("$O_Cost_End"), c.EndCost);
    // The overflow row lies below the block.
    EXPECT_GT(Row("$O_Item_End"), Row("$O1_Item") + (c.Mode == kPortrait ? 3 : 10));
  }
}

TEST_F(SheetPrintFrameTest, MissingOtherExpenseGroupsAreTakenAway) {
  AddCargoes(20);
  AddPorts(22);
  // Portrait, none: the block's rows go (four item rows and the overflow row)
  // with the caption above them.
  Fill(kPortrait);
  const int withoutBlock = Document().LastUsedRow();
  const QPoint first = Template().GetValue("$O1_Item");
  const QPoint caption(first.x(), first.y() - 1);
  EXPECT_EQ(Document().CellText(caption.y(), caption.x()), "");
  EXPECT_EQ(Document().Cell(first.y(), first.x()), nullptr);  // the row below moved up, and is empty
  view.Clear();
  view.DecimalPlace = 2;
  AddCargoes(20);
  AddPorts(22);
  AddOthers(12);
  Fill(kPortrait);
  EXPECT_EQ(Document().CellText(caption.y(), caption.x()), "Others Breakdown");
  EXPECT_EQ(Document().LastUsedRow() - withoutBlock, Row("$O_Cost_End") - Row("$O1_Item") + 1);

  // Three: the first group shows them, the other two groups and the overflow
  // cells are gone.
  view.Clear();
  view.DecimalPlace = 2;
  AddCargoes(20);
  AddPorts(22);
  AddOthers(3);
  Fill(kPortrait);
  EXPECT_EQ(At("$O1_Item", 2), "Item 3");
  EXPECT_EQ(At("$O1_Item", 3), "");
  for (const char* tag : {"$O2_Item", "$O2_Cost", "$O3_Item", "$O3_Cost", "$O_Item_End", "$O_Cost_End"}) {
    const QPoint at = Template().GetValue(tag);
    EXPECT_EQ(Document().Cell(at.y(), at.x()), nullptr) << tag;
  }
  EXPECT_EQ(Document().CellText(caption.y(), caption.x()), "Others Breakdown");

  // Landscape, none: the block stays, empty.
  view.Clear();
  view.DecimalPlace = 2;
  AddCargoes(20);
  AddPorts(22);
  Fill(kLandscape);
  for (const char* tag : {"$O1_Item", "$O1_Cost", "$O_Item_End", "$O_Cost_End"}) {
    EXPECT_EQ(At(tag), "") << tag;
    const QPoint at = Template().GetValue(tag);
    EXPECT_NE(Document().Cell(at.y(), at.x()), nullptr) << tag;
  }
}

}  // namespace
