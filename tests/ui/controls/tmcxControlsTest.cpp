/*
 * Sends mouse, focus and click events to the tmcx controls and checks what they show or emit. The
 * fixture gives each test a shown window and a tip component linked to a tip window; a control
 * shows tips only while its ToolTips pointer is set, and Shown() reads the visible text back. Time
 * is driven by hand: the button takes a replaceable clock, the timer label a direct tick. The grid
 * button and line panel tests add a grid controller, a fake surface or a real table view. The last
 * test renders several controls in one form and looks for clipped text.
 */
#include "tmFakeGridSurface.h"
#include "tmUITestSupport.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/panels/tmPanels.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/core/tmViewType.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// sendEvent delivers the move synchronously, so the widget's handler has finished when this
// returns. The real pointer position plays no part.
void MoveMouseOver(QWidget* widget) {
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void Leave(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// A shown window with a tip window and the tip component.
class ProductControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    window.show();
    tips.ToolTips = tipWindow;
  }
  // A hidden tip reads as a null string, so a comparison with the expected text also fails when
  // the label still holds that text but the tip is not visible.
  QString Shown() const { return tips.Visible() ? tipWindow->HintLabel()->text() : QString(); }
  QWidget window;
  // Declared after window because it takes it as parent. The window deletes it, so a raw pointer
  // is enough.
  TmvToolTips* tipWindow = new TmvToolTips(&window);
  TtmToolTips tips;
};

TEST_F(ProductControlsTest, AlternateCaptionsShowTheirTips) {
  auto* label = new TtmcxLabel(QStringLiteral("Cargo"), &window);
  auto* button = new TtmcxButton(QStringLiteral("Find"), &window);
  auto* radio = new TtmcxRadioButton(QStringLiteral("Hire"), &window);
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(radio)}) {
    // The window is already visible, and Qt keeps a child added to a visible window hidden until
    // it is shown itself.
    w->show();
  }
  label->ToolTips = &tips;
  button->ToolTips = &tips;
  radio->ToolTips = &tips;
  // A caption such as "#MSG17" is a key and comes out as another text, here "Input the Cargo
  // Name."; " Net Hire" is shown as written, with its leading space.
  label->AlternateCaption = QStringLiteral("#MSG17");
  button->AlternateCaption = QStringLiteral(" Net Hire");
  MoveMouseOver(label);
  EXPECT_EQ(Shown(), "Input the Cargo Name.");
  EXPECT_EQ(tips.Sender(), label);
  Leave(label);
  EXPECT_FALSE(tips.Visible());
  MoveMouseOver(button);
  EXPECT_EQ(Shown(), " Net Hire");
  // An empty alternate caption hides the tip.
  MoveMouseOver(radio);
  // The button got no leave event, so its tip was still up. The move over the radio button itself
  // has to take it down.
  EXPECT_FALSE(tips.Visible());
  radio->AlternateCaption = QStringLiteral("#MSG59");
  MoveMouseOver(radio);
  EXPECT_EQ(Shown(), "Input daily Hire cost.");
  // The check box shows its own the same way and hides it when the mouse leaves.
  auto* check = new TtmcxCheckbox(QStringLiteral("Lumpsum"), &window);
  check->show();
  check->ToolTips = &tips;
  MoveMouseOver(check);
  EXPECT_FALSE(tips.Visible());
  check->AlternateCaption = QStringLiteral("#MSG17");
  MoveMouseOver(check);
  EXPECT_EQ(Shown(), "Input the Cargo Name.");
  EXPECT_EQ(tips.Sender(), check);
  Leave(check);
  EXPECT_FALSE(tips.Visible());
  // Without a link nothing is shown.
  Leave(radio);
  // The label keeps its alternate caption, so the missing link alone accounts for the absent tip.
  label->ToolTips = nullptr;
  MoveMouseOver(label);
  EXPECT_FALSE(tips.Visible());
}

TEST_F(ProductControlsTest, CurrencyLabelJustifiesByLength) {
  auto* label = new TtmcxCurrencyLabel(&window);
  label->ToolTips = &tips;
  label->setGeometry(10, 10, 120, 20);
  label->show();
  struct Case {
    // Compared with the length of the formatted text, separators included: 12345678 has 8 digits
    // but "12,345,678" has 10 characters, which is over 8 and turns the alignment to the left.
    int Length;
    double Value;
    const char* Text;
    bool Left;
  };
  const Case cases[] = {
      {8, 12345, "12,345", false},          // 6 characters <= 8
      {8, 123456789, "123,456,789", true},  // 11 characters > 8
      {8, 12345678, "12,345,678", true},    // 10 > 8
      {0, 123456789, "123,456,789", false}, // 0: always right
      {8, 1234.6, "1,235", false},          // ",0" rounds to whole numbers
  };
  for (const Case& c : cases) {
    // Set before SetValue, so that the alignment worked out for the new value uses this case's
    // limit.
    label->TextAlignmentLength = c.Length;
    TtmrValue value;
    value.SetFloat(c.Value);
    label->SetValue(value);
    EXPECT_EQ(label->text(), c.Text);
    // One label serves all cases, so the alignment also has to switch back: the third case leaves
    // it at the left and the fourth, with length 0, must return it to the right.
    EXPECT_EQ(bool(label->alignment() & Qt::AlignLeft), c.Left) << c.Text;
    EXPECT_TRUE(label->alignment() & Qt::AlignVCenter);
  }
  // The tip shows the number.
  MoveMouseOver(label);
  // The last case left 1234.6 in the label. Its text is rounded to "1,235", while the tip keeps
  // the decimal, so the tip cannot be built from the shown text.
  EXPECT_EQ(Shown(), "1,234.6");
  // Unassigned: no text, right-justified, the tip hidden.
  label->SetValue(TtmrValue());
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  MoveMouseOver(label);
  EXPECT_FALSE(tips.Visible());
  // Null: the format applied to 0, the tip hidden.
  TtmViewData null;
  // A null value differs from the unassigned TtmrValue() above: null is shown as "0", unassigned
  // as empty text.
  null.SetNull();
  label->SetValue(null.FValue);
  EXPECT_EQ(label->text(), "0");
  MoveMouseOver(label);
  EXPECT_FALSE(tips.Visible());
  // A new format shows the stored value again.
  TtmrValue value;
  value.SetFloat(1234.5);
  label->SetValue(value);
  // No SetValue follows, so the label has to format the number it keeps: 1234.5 is padded to the
  // two decimals the format asks for.
  label->SetCurrencyFormat(QStringLiteral(",0.00"));
  EXPECT_EQ(label->text(), "1,234.50");
}

TEST_F(ProductControlsTest, CurrencyEditTipShowsSixDecimals) {
  auto* edit = new TtmcxCurrencyEdit(&window);
  edit->ToolTips = &tips;
  edit->show();
  MoveMouseOver(edit);
  // The edit is still empty, so there is no number to show.
  EXPECT_FALSE(tips.Visible());
  edit->setText(QStringLiteral("1234.5"));
  MoveMouseOver(edit);
  // The tip reads the entered text as a number and formats it anew: 1234.5 gains a separator and
  // is padded to six decimals.
  EXPECT_EQ(Shown(), "1,234.500000");
  Leave(edit);
  EXPECT_FALSE(tips.Visible());
}

TEST_F(ProductControlsTest, ButtonThrottlesClicks) {
  auto* button = new TtmcxButton(QStringLiteral("Go"), &window);
  button->show();
  qint64 now = 0;
  // The button reads its time here in milliseconds, so assigning to now moves time on and the test
  // need not wait. The lambda holds a reference to now, which has to live as long as clicks are
  // made.
  button->Clock = [&] { return now; };
  button->ClickInterval = 500;
  int clicks = 0;
  QObject::connect(button, &TtmcxButton::OnClick, [&] { ++clicks; });
  // Clicks at 0, 100 and 600 ms: the second is within 500 ms of the first.
  for (qint64 at : {0, 100, 600}) {
    now = at;
    button->click();
  }
  // 0 passes, 100 is dropped, and 600 passes as it lies 600 ms after the last accepted click. The
  // first click counts although the clock reads 0, so a button not yet clicked must not be treated
  // as if it had been clicked at time 0.
  EXPECT_EQ(clicks, 2);
  // Without an interval every click counts.
  button->ClickInterval = 0;
  // The clock stays at 600 for both clicks, so even two clicks at the same moment count: 2 + 2 =
  // 4.
  button->click();
  button->click();
  EXPECT_EQ(clicks, 4);
}

TEST_F(ProductControlsTest, SynchronousClickRunsUnderTheHourglass) {
  auto* other = new QLineEdit(&window);
  auto* button = new TtmcxButton(QStringLiteral("Go"), &window);
  button->move(0, 40);
  other->show();
  button->show();
  window.activateWindow();
  // The focus starts on another widget, so the last check proves that the click moved it to the
  // button.
  other->setFocus();
  button->IsSynchronousClick = true;
  bool disabledDuring = false;
  bool hourglassDuring = false;
  QObject::connect(button, &TtmcxButton::OnClick, [&] {
    // Both states are sampled inside the handler because they are undone again by the time click()
    // returns.
    disabledDuring = !button->isEnabled();
    hourglassDuring = QGuiApplication::overrideCursor() &&
                      QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
  });
  button->click();
  EXPECT_TRUE(disabledDuring);
  EXPECT_TRUE(hourglassDuring);
  EXPECT_TRUE(button->isEnabled());
  // Qt keeps override cursors on a stack; a null pointer means the hourglass set for the click has
  // been taken off again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // In Qt, click() does not move the focus and a disabled widget cannot hold it, so the button has
  // to take it once it is enabled again.
  EXPECT_EQ(window.focusWidget(), button);
}

TEST_F(ProductControlsTest, GridButtonRefusesWhileReservedAndFocusesTheGrid) {
  FakeGridSurface surface(3, 3);
  TtmGridController controller;
  controller.SetGridView(&surface);
  auto* grid = new QLineEdit(&window);
  auto* button = new TtmcxButtonForGridControl(QStringLiteral("Add"), &window);
  button->move(0, 40);
  grid->show();
  button->show();
  window.activateWindow();
  // Grid is used here only to receive the focus, so a line edit will do. Whether a click is
  // refused depends on the reservation in GridController.
  button->Grid = grid;
  button->GridController = &controller;
  int clicks = 0;
  QObject::connect(button, &TtmcxButton::OnClick, [&] { ++clicks; });
  button->setFocus();
  controller.ReserveFocus(1, 1);
  ASSERT_TRUE(controller.IsReserved());
  button->click();
  // A refused click emits no OnClick but still sends the focus to the grid.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(window.focusWidget(), grid);
  // Once the reservation is taken the click runs, and the grid has the focus again.
  controller.Refresh();
  ASSERT_FALSE(controller.IsReserved());
  button->setFocus();
  button->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(window.focusWidget(), grid);
}

TEST_F(ProductControlsTest, GridButtonKeepsTheGridSelectionVisibleWhileFocused) {
  // A grid of the grids' delegate, whose option the controller switches.
  TtmGridRows<TtmrViewSet> rows;
  // One row with one column: Cells has a single accessor to match the single TtmGridColumn, and it
  // returns the row itself as the cell.
  rows.Cells = {[](TtmrViewSet& ACell) -> TtmrViewSet& { return ACell; }};
  rows.Rows = {TtmrViewSet{}};
  TtmGridTableModel model({TtmGridColumn{}}, &rows);
  TtmGridController gridController;
  auto* grid = new TtmControlledTableView(&window);
  grid->Setup(&model, &gridController);
  auto* other = new QLineEdit(&window);
  auto* button = new TtmcxButtonForGridControl(QStringLiteral("Delete"), &window);
  other->move(0, 150);
  button->move(0, 40);
  grid->show();
  other->show();
  button->show();
  window.activateWindow();
  // Qt sends focus events only within an active window; without this wait the setFocus calls below
  // might not reach the button's focus handling.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  TtmGridSelectStyleController selection(grid);
  // Starts with the inactive selection hidden, so that each change below comes from the button.
  selection.HideInactiveSelection();
  button->GridSelectStyleController = &selection;
  auto inactiveShown = [&selection] { return selection.IsInactiveSelectionShown(); };
  ASSERT_FALSE(inactiveShown());
  button->setFocus();
  EXPECT_TRUE(inactiveShown());
  other->setFocus();
  EXPECT_FALSE(inactiveShown());
  // A click shows it while the click runs, then hides it and focuses the grid.
  button->Grid = grid;
  bool shownDuringClick = false;
  QObject::connect(button, &TtmcxButton::OnClick, [&] { shownDuringClick = inactiveShown(); });
  // The focus is still on the line edit, so the selection shown in the handler is due to the click
  // and not to the button having the focus.
  button->click();
  EXPECT_TRUE(shownDuringClick);
  EXPECT_FALSE(inactiveShown());
  EXPECT_EQ(window.focusWidget(), grid);
}

TEST_F(ProductControlsTest, TimerLabelTakesOneClickPerInterval) {
  auto* label = new TtmcxTimerLabel(&window);
  label->setText(QStringLiteral("Refresh"));
  label->resize(label->sizeHint());
  label->show();
  label->ClickInterval = 500;
  int clicks = 0;
  QObject::connect(label, &TmvcxLabel::Clicked, [&] { ++clicks; });
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(label->isEnabled());
  EXPECT_TRUE(label->ClickTimer()->isActive());
  EXPECT_EQ(label->ClickTimer()->interval(), 500);
  // This click falls within the interval, while the label is disabled, and must not be counted.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // Called directly instead of waiting 500 ms. The tick enables the label and stops the timer,
  // which lets the next click through.
  label->TimerTick();
  EXPECT_TRUE(label->isEnabled());
  EXPECT_FALSE(label->ClickTimer()->isActive());
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ProductControlsTest, LeftLinePanelFollowsTheGridRows) {
  FakeGridSurface surface(3, 3);
  surface.HeaderVisible = true;
  auto* grid = new QWidget(&window);
  grid->setGeometry(10, 40, 150, 82);
  auto* line = new TtmGridCellLeftLinePanel(&window);
  const QRect before(line->geometry());
  line->ProcessResize();  // no links: nothing happens
  EXPECT_EQ(line->geometry(), before);
  // The panel starts at 30 by 30, so the resize below has to change both its width and its height.
  EXPECT_EQ(before.size(), QSize(30, 30));
  // The surface supplies the header and row heights, the grid widget the position. Line and grid
  // share the same parent, so the grid's coordinates apply to the line unchanged.
  line->GridView = &surface;
  line->Grid = grid;
  line->ProcessResize();
  // Left 10; top 40 + header 22 = 62; 3 rows of 20 = 60.
  EXPECT_EQ(line->geometry(), QRect(10, 62, 1, 60));
  EXPECT_EQ(line->Color(), QColor(192, 192, 192));
  EXPECT_EQ(TtmPanel().Color(), QColor(242, 242, 242));
}

TEST_F(ProductControlsTest, RenderedControls) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* panel = new TtmBackgroundPanel(&form);
  panel->setMinimumHeight(10);
  layout->addWidget(panel);
  layout->addWidget(new TtmcxLabel(QStringLiteral("Hire/Day"), &form));
  auto* amount = new TtmcxCurrencyLabel(&form);
  TtmrValue value;
  value.SetFloat(123456789);
  amount->SetValue(value);
  // Read after SetValue, because the hint depends on the text; taken from an empty label it would
  // leave too little room for "123,456,789".
  amount->setMinimumWidth(amount->sizeHint().width());
  layout->addWidget(amount);
  layout->addWidget(new TtmcxButton(QStringLiteral("Find Port"), &form));
  layout->addWidget(new TtmcxRadioButton(QStringLiteral("Lumpsum"), &form));
  layout->addWidget(new TtmcxCurrencyEdit(&form));
  form.show();
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, "product-controls"));
}

}  // namespace
