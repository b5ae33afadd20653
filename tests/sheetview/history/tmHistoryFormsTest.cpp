// The vessel and cargo history windows over a history file written by
// SaveHistory: rows of the name newest first, the column texts and formats, the
// times by zone setting, a missing file, remembered sizes and the look.

#include "sheetview/history/tmHistoryForms.h"
#include "sheetview/history/tmHistoryTableModel.h"

#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/viewitems/core/tmRegistry.h"

#include "../tmSheetViewTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using Model = TtmHistoryTableModel;

// 2014-07-02 10:30 as days since 1899-12-30: 41822 days and 10.5 / 24.
constexpr double kLoading = 41822.4375;

TtmrCargoItemData Entry(const QString& AMV, const QString& ACargo, double AModified) {
  TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
  cargo.MV = AMV;
  cargo.Name = ACargo;
  cargo.Account = QStringLiteral("ACME");
  cargo.LoadingPort.Name = QStringLiteral("TOKYO");
  cargo.LoadingPort.ZoneTime = 9.0 / 24;  // UTC+9
  cargo.DischargingPort.Name = QStringLiteral("ROTTERDAM");
  cargo.Quantity.Value = 52500;
  cargo.Freight = 18.75;
  cargo.Address = 0.0125;
  cargo.Brokerage = 0.025;
  cargo.Tax = 0;
  cargo.LinerTerm = 1.5;
  cargo.LoadingTime = kLoading;
  cargo.Status.Modify.Time = AModified;
  return cargo;
}

class HistoryFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    path = dir.filePath(QStringLiteral("captain.hdb"));
    TtmrHistoryData history;
    history.LimitCount = 1000;
    history.CargoItemList = {Entry("O'NEIL", "COAL", kLoading + 1), Entry("O'NEIL", "GRAIN", kLoading + 3),
                             Entry("MARU", "COAL", kLoading + 2)};
    ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &history, 3218));
    owner.resize(800, 600);
    owner.show();
  }
  void TearDown() override { QLocale::setDefault(previousLocale); }

  static TtmrTimeZoneViewData Zone(TtmeZoneType AType, double AGmtHours = 0) {
    TtmrTimeZoneViewData zone;
    zone.Init();
    zone.ZoneType = AType;
    zone.GmtTime = AGmtHours;
    return zone;
  }
  static QString LocalDate(int ADay) {
    return QLocale().toString(QDate(2014, 7, ADay), QLocale::ShortFormat);
  }

  tmtest::ScopedHome home;
  QLocale previousLocale;
  QTemporaryDir dir;
  QString path;
  QWidget owner;
  tmtest::ScriptedModalBackend backend;
};

TEST_F(HistoryFormsTest, VesselRowsNewestFirstWithTheirFormats) {
  TtmVesselHistoryForm form;
  QStringList cargoes;
  QStringList first;
  backend.Then([&](QDialog&) {
    for (int r = 0; r < form.Model()->rowCount(); ++r) cargoes << form.Model()->Text(r, Model::kCargoOrMV);
    for (int c = 0; c < Model::kColumnCount; ++c) first << form.Model()->Text(0, c);
    return int(mrCancel);
  });
  EXPECT_EQ(form.ShowModal(QStringLiteral("O'NEIL"), path, &owner,
                           Zone(TtmeZoneType::tmeZtPortLocal)),
            mrCancel);
  EXPECT_EQ(form.windowTitle(), "Vessel History - O'NEIL");
  EXPECT_EQ(cargoes, (QStringList{"GRAIN", "COAL"}));
  ASSERT_EQ(first.size(), Model::kColumnCount);
  EXPECT_EQ(first[Model::kNo], "1");
  EXPECT_EQ(first[Model::kAccount], "ACME");
  EXPECT_EQ(first[Model::kLoadingPort], "TOKYO");
  EXPECT_EQ(first[Model::kQuantity], "52500.00");  // "0.00": no grouping when positive
  EXPECT_EQ(first[Model::kFreight], "18.75");
  EXPECT_EQ(first[Model::kAddress], "1.25 %");   // 0.0125 x 100
  EXPECT_EQ(first[Model::kBrokerage], "2.50 %");
  EXPECT_EQ(first[Model::kTax], "0.00 %");
  EXPECT_EQ(first[Model::kLinerTerm], "1.50");
  // Port local: 10:30 stored, the loading port is 9 hours ahead.
  EXPECT_EQ(first[Model::kLoadingTime], LocalDate(2) + " 19:30");
  EXPECT_EQ(first[Model::kDischargingTime], "");  // no time stored
  EXPECT_EQ(first[Model::kModified], LocalDate(5) + " 10:30");  // kLoading + 3 days
  EXPECT_EQ(form.Model()->headerData(Model::kCargoOrMV, Qt::Horizontal).toString(), "Cargo Name");
}

TEST_F(HistoryFormsTest, TimesFollowTheZoneSetting) {
  struct Case {
    TtmeZoneType zone;
    double gmtHours;
    QString shown;
  };
  const Case cases[] = {
      {TtmeZoneType::tmeZtPortLocal, 0, LocalDate(2) + " 19:30"},
      {TtmeZoneType::tmeZtUTC_Time, -5, LocalDate(2) + " 05:30"},
      {TtmeZoneType::tmeZtPC_Time, 2, LocalDate(2) + " 12:30"},
      {TtmeZoneType::tmeZtDefaultZone, 0, "2014-07-02 10:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.zone));
    TtmCargoHistoryForm form;
    QString shown;
    QStringList vessels;
    backend.Then([&](QDialog&) {
      shown = form.Model()->Text(0, Model::kLoadingTime);
      for (int r = 0; r < form.Model()->rowCount(); ++r) vessels << form.Model()->Text(r, Model::kCargoOrMV);
      return int(mrCancel);
    });
    form.ShowModal(QStringLiteral("COAL"), path, &owner, Zone(c.zone, c.gmtHours));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(vessels, (QStringList{"MARU", "O'NEIL"}));
    EXPECT_EQ(form.windowTitle(), "Cargo History - COAL");
  }
}

TEST_F(HistoryFormsTest, MissingFileShowsAnEmptyListWithoutMessage) {
  TtmVesselHistoryForm form;
  int rows = -1;
  backend.Then([&](QDialog&) {
    rows = form.Model()->rowCount();
    return int(mrCancel);
  });
  form.ShowModal(QStringLiteral("O'NEIL"), dir.filePath("none.hdb"), &owner,
                 Zone(TtmeZoneType::tmeZtPortLocal));
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(backend.Shown.size(), 1);  // only the window itself
}

TEST_F(HistoryFormsTest, SizesAreRememberedPerWindow) {
  {
    TtmVesselHistoryForm form;
    backend.Then([&](QDialog& ADialog) {
      ADialog.resize(700, 260);
      form.Grid()->setColumnWidth(Model::kAccount, 140);
      return int(mrCancel);
    });
    form.ShowModal(QStringLiteral("O'NEIL"), path, &owner, Zone(TtmeZoneType::tmeZtPortLocal));
  }
  TtmVesselHistoryForm again;
  QSize size;
  int account = 0;
  backend.Then([&](QDialog& ADialog) {
    size = ADialog.size();
    account = again.Grid()->columnWidth(Model::kAccount);
    return int(mrCancel);
  });
  again.ShowModal(QStringLiteral("O'NEIL"), path, &owner, Zone(TtmeZoneType::tmeZtPortLocal));
  EXPECT_EQ(size, QSize(700, 260));
  EXPECT_EQ(account, 140);
  EXPECT_TRUE(again.StoreKey().startsWith(QLatin1String(TtmRegistry::kDefaultSubKey)));

  TtmCargoHistoryForm other;  // its own sizes
  backend.Then([&](QDialog& ADialog) {
    size = ADialog.size();
    return int(mrCancel);
  });
  other.ShowModal(QStringLiteral("COAL"), path, &owner, Zone(TtmeZoneType::tmeZtPortLocal));
  EXPECT_NE(size, QSize(700, 260));
}

// Widths kept from an earlier list of small figures must not cut a later list's
// figures: a cargo of 170,000 t after widths stored narrower than any figure.
TEST_F(HistoryFormsTest, RememberedWidthsNeverCutTheFiguresShown) {
  {
    TtmCargoHistoryForm form;
    backend.Then([&](QDialog&) {
      // The user narrows every column (as an earlier, shorter list left them).
      for (int c = 0; c < Model::kColumnCount; ++c) form.Grid()->setColumnWidth(c, 12);
      // and widens one: a wider width is kept.
      form.Grid()->setColumnWidth(Model::kAccount, 300);
      return int(mrCancel);
    });
    form.ShowModal(QStringLiteral("COAL"), path, &owner, Zone(TtmeZoneType::tmeZtPortLocal));
  }
  TtmrHistoryData history;
  history.LimitCount = 1000;
  TtmrCargoItemData large = Entry("O'NEIL", "COAL", kLoading + 5);
  large.Quantity.Value = 170000;
  history.CargoItemList = {large};
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &history, 3218));

  TtmCargoHistoryForm again;
  QString quantity;
  backend.Then([&](QDialog& ADialog) {
    ADialog.show();
    QTableView* grid = again.Grid();
    // Every cell and caption fits: as wide as a view of the same list fitted to
    // its content.
    QTableView fitted;
    fitted.setFont(grid->font());
    fitted.setModel(again.Model());
    fitted.resizeColumnsToContents();
    for (int c = 0; c < Model::kColumnCount; ++c) {
      EXPECT_GE(grid->columnWidth(c), fitted.columnWidth(c)) << "column " << c;
    }
    EXPECT_EQ(grid->columnWidth(Model::kAccount), 300);
    quantity = again.Model()->Text(0, Model::kQuantity);
    const QString shown = grid->fontMetrics().elidedText(quantity, Qt::ElideRight,
                                                         grid->columnWidth(Model::kQuantity) - 6);
    EXPECT_EQ(shown, quantity);
    return int(mrCancel);
  });
  again.ShowModal(QStringLiteral("COAL"), path, &owner, Zone(TtmeZoneType::tmeZtPortLocal));
  EXPECT_TRUE(quantity.startsWith(QLatin1String("170000"))) << quantity.toStdString();
}

TEST_F(HistoryFormsTest, Renders) {
  for (bool isVessel : {true, false}) {
    std::unique_ptr<TtmHistoryForm> form;
    if (isVessel) {
      form = std::make_unique<TtmVesselHistoryForm>();
    } else {
      form = std::make_unique<TtmCargoHistoryForm>();
    }
    backend.Then([&](QDialog& ADialog) {
      ADialog.show();
      tmsheetviewtest::ExpectCleanRender(ADialog, isVessel ? QStringLiteral("VesselHistoryForm")
                                                           : QStringLiteral("CargoHistoryForm"));
      // Every header fits its column.
      const QHeaderView* header = form->Grid()->horizontalHeader();
      for (int c = 0; c < Model::kColumnCount; ++c) {
        const QString caption = form->Model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + 8, header->sectionSize(c))
            << caption.toStdString();
      }
      return int(mrCancel);
    });
    form->ShowModal(isVessel ? QStringLiteral("O'NEIL") : QStringLiteral("COAL"), path, &owner,
                    Zone(TtmeZoneType::tmeZtPortLocal));
  }
}

}  // namespace
