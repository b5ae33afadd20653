// The sheet's tool tips on the real window, with the option that shows them on:
// a port name a cell cuts off shows whole, band and column headers and row
// labels explain themselves; with the option off nothing shows. And the
// window's disabled commands look disabled in the program's look.

#include "tmWorkbookFormKeysFixture.h"

#include "ui/controls/mvSkins.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridBandStrip.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace tmworkbooktest {
namespace {

class WorkbookFormTipsTest : public WorkbookFormKeysTest {
 protected:
  void SetUp() override {
    WorkbookFormKeysTest::SetUp();
    ShowTips(true);
  }
  void ShowTips(bool AShow) {
    TtmrOption option = options.Data();
    option.GeneralOption.IsShowTooltips = AShow;
    optionLink->SetOptionData(option);
    Settle();
  }
  // A plain mouse move (no button) over a point of a widget.
  static void MoveOver(QWidget* AWidget, QPoint APoint) {
    QCursor::setPos(AWidget->mapToGlobal(APoint));
    QMouseEvent move(QEvent::MouseMove, APoint, AWidget->mapToGlobal(APoint), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &move);
  }
  TmvToolTips* Tip() const { return form->findChild<TmvToolTips*>(); }
  // The tip's text when it shows, else "".
  QString ShownTip() const {
    TmvToolTips* tip = Tip();
    return tip && tip->isVisible() ? tip->HintLabel()->text() : QString();
  }
  void MoveOverCell(const QString& ASection, const QString& AColumn, int ARow) {
    int column = -1;
    TtmControlledTableView* grid = GridOf(ASection, AColumn, column);
    ASSERT_NE(grid, nullptr);
    MoveOver(grid->viewport(), grid->visualRect(grid->model()->index(ARow, column)).center());
  }
};

TEST_F(WorkbookFormTipsTest, ACutOffPortNameHeadersAndRowLabelsShowTheirTips) {
  ASSERT_NE(Tip(), nullptr);
  // A port in the rotation and in the cargo: the name cells show the whole name.
  ClickCell(QStringLiteral("PortRotationView"), QStringLiteral("PortName"), 0);
  Type("SIN");
  Key(Qt::Key_Return);
  Settle();
  MoveOverCell(QStringLiteral("PortRotationView"), QStringLiteral("PortName"), 0);
  EXPECT_EQ(ShownTip(), "SINGAPORE (SG)");
  ClickCell(QStringLiteral("CargoView"), QStringLiteral("DischargingPort"), 0);
  ClickCell(QStringLiteral("CargoView"), QStringLiteral("LoadingPort"), 0);
  Type("ROT");
  Key(Qt::Key_Return);
  Settle();
  MoveOverCell(QStringLiteral("CargoView"), QStringLiteral("LoadingPort"), 0);
  EXPECT_EQ(ShownTip(), "ROTTERDAM (NL)");

  // The cargo's band header over the cargo name.
  int column = -1;
  TtmControlledTableView* cargo = GridOf(QStringLiteral("CargoView"), QStringLiteral("CargoName"), column);
  ASSERT_NE(cargo, nullptr);
  ASSERT_NE(cargo->BandStrip(), nullptr);
  const QRect cell = cargo->visualRect(cargo->model()->index(0, column));
  MoveOver(cargo->BandStrip(), QPoint(cargo->viewport()->mapTo(cargo, cell.center()).x(), 5));
  EXPECT_EQ(ShownTip(), "Input the Cargo Name.");
  // A vessel column header.
  TtmControlledTableView* info = GridOf(QStringLiteral("VesselParticularView"), QStringLiteral("DWT"), column);
  ASSERT_NE(info, nullptr);
  MoveOver(info->horizontalHeader(), QPoint(info->columnViewportPosition(column) + 5, 5));
  EXPECT_EQ(ShownTip(), "Input Vessel's Dead Weight Tonnage.");
  // A row label of the operation expense.
  TtmcxLabel* label = nullptr;
  for (TtmcxLabel* candidate : form->findChildren<TtmcxLabel*>()) {
    if (candidate->text() == QLatin1String(" Dem/Des")) label = candidate;
  }
  ASSERT_NE(label, nullptr);
  MoveOver(label, QPoint(5, 5));
  EXPECT_EQ(ShownTip(), "Total amount of Demurrage / Despatch money occurred during the voyage.");

  // The option off: nothing shows.
  ShowTips(false);
  MoveOverCell(QStringLiteral("PortRotationView"), QStringLiteral("PortName"), 0);
  EXPECT_EQ(ShownTip(), "");
}

// The darkest grey among a widget's pixels: its text on the light look.
int DarkestInk(QWidget* AWidget) {
  const QImage image = AWidget->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

using WorkbookFormLookTest = WorkbookFormKeysTest;

TEST_F(WorkbookFormLookTest, TheShortCutBarDrawsCommandsThatCannotRunGrey) {
  const QPalette previous = QApplication::palette();
  const TmvSkin* skin = TmvSkinManager::FindSkin(TmvSkinManager::kSilverSkin);
  ASSERT_NE(skin, nullptr);
  QApplication::setPalette(skin->Palette);  // as the program sets it
  auto* bar = form->findChild<QToolBar*>(QStringLiteral("ShortcutBar"));
  ASSERT_NE(bar, nullptr);
  QToolButton* save = nullptr;
  QToolButton* undo = nullptr;
  for (QAction* action : bar->actions()) {
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button) continue;
    if (action->text() == QLatin1String("SaveAs")) save = button;
    if (QString(action->text()).remove(QLatin1Char('&')) == QLatin1String("Undo")) undo = button;
  }
  ASSERT_NE(save, nullptr);
  ASSERT_NE(undo, nullptr);
  // Save As runs; Undo has nothing to undo yet.
  ASSERT_TRUE(save->isEnabled());
  ASSERT_FALSE(undo->isEnabled());
  EXPECT_LT(DarkestInk(save), 60);
  EXPECT_GT(DarkestInk(undo), 110);
  QApplication::setPalette(previous);
}

}  // namespace
}  // namespace tmworkbooktest
