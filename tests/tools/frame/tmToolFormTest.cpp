// The form and the frame helpers of the tool window frame: placement, the
// currency editor's formats and selection, Enter chains and focus traps.

#include "tmToolsFixture.h"

#include "tools/frame/tmToolFrame.h"

#include <QApplication>
#include <QPushButton>

namespace tmtoolstest {
namespace {

using ToolFormTest = ToolsTest;

TEST_F(ToolFormTest, APopupPutsItsBottomLeftCornerOnThePointAndAToolCentresOverItsWindow) {
  // Near the bottom of the screen the popup goes above the point, whatever its height.
  for (const QSize size : {QSize(157, 147), QSize(611, 232)}) {
    TtmToolForm popup(owner.get(), QStringLiteral("Popup"), size, TtmToolForm::TBorder::Popup);
    popup.PlaceAt(QPoint(300, 500));
    ThenShow([&](QDialog&) {
      const QRect frame = popup.frameGeometry();
      EXPECT_EQ(frame.bottomLeft(), QPoint(300, 500 - 1)) << "the frame's last row lies just above the point";
      EXPECT_EQ(popup.size(), size);
      popup.reject();
    });
    EXPECT_EQ(popup.ShowModal(), mrCancel);
  }

  TtmToolForm tool(owner.get(), QStringLiteral("Tool"), QSize(340, 345), TtmToolForm::TBorder::Single);
  tool.CenterOver(owner.get());
  ThenShow([&](QDialog&) {
    // The frame's centre on the owner's frame's centre, to the pixel.
    const QPoint offset = tool.frameGeometry().center() - owner->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
    tool.reject();
  });
  EXPECT_EQ(tool.ShowModal(), mrCancel);
  EXPECT_EQ(tool.size(), QSize(340, 345));
  EXPECT_EQ(tool.windowTitle(), "Tool");
}

TEST_F(ToolFormTest, EnterWalksItsChainToOkAndPressesOnlyTheFocusedButton) {
  TtmToolForm form(owner.get(), QStringLiteral("Chain"), QSize(200, 160), TtmToolForm::TBorder::Single);
  auto* first = new TtmToolCurrencyEdit(&form, 15);
  auto* second = new TtmToolCurrencyEdit(&form, 8);
  auto* ok = new QPushButton(QStringLiteral("OK"), &form);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
  first->setGeometry(10, 10, 100, 22);
  second->setGeometry(10, 40, 100, 22);
  ok->setGeometry(10, 100, 70, 25);
  cancel->setGeometry(90, 100, 70, 25);
  for (QPushButton* button : {ok, cancel}) button->setAutoDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.done(mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.done(mrCancel); });
  TtmToolFocus::ChainEnter({first, second, ok});
  ThenShow([&](QDialog&) {
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    // Enter that reaches the form presses no button (Cancel came first as a
    // default would).
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(second, Qt::Key_Enter);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(ok, Qt::Key_Return);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST_F(ToolFormTest, AFocusTrapHandsTheFocusOnSoTabCyclesInsideTheWindow) {
  TtmToolForm form(owner.get(), QStringLiteral("Traps"), QSize(200, 120), TtmToolForm::TBorder::Single);
  auto* edit = new TtmToolCurrencyEdit(&form, 15);
  auto* ok = new QPushButton(QStringLiteral("OK"), &form);
  auto* trap = new TtmFocusTrap(&form, edit);
  edit->setGeometry(10, 10, 100, 22);
  ok->setGeometry(10, 60, 70, 25);
  trap->move(180, 100);
  QWidget::setTabOrder(edit, ok);
  QWidget::setTabOrder(ok, trap);
  EXPECT_EQ(trap->size(), QSize(10, 10));
  ThenShow([&](QDialog&) {
    edit->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(ok->hasFocus());
    // Tab on the last control lands on the trap, which hands the focus back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    form.reject();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ToolFormTest, TheCurrencyEditorShowsTheFormatsAndKeepsTheExactFigure) {
  TtmToolForm form(owner.get(), QStringLiteral("Figures"), QSize(200, 120), TtmToolForm::TBorder::Single);
  auto* edit = new TtmToolCurrencyEdit(&form, 8);
  auto* other = new QPushButton(QStringLiteral("OK"), &form);
  edit->setGeometry(10, 10, 120, 22);
  other->setGeometry(10, 60, 70, 25);
  TtmrToolFormats whole;
  whole.DecimalPlace = 0;
  whole.CurrencyFormat = QStringLiteral(",0");
  whole.EditFormat = QStringLiteral("0");
  edit->SetFormats(whole);
  TtmViewData figure;
  figure.SetFloat(1234.567);
  edit->SetCell(figure);
  EXPECT_EQ(edit->text(), "1,235");
  // Unchanged, the cell is the exact figure, not the rounded text.
  EXPECT_DOUBLE_EQ(TtmToolEdit::ValueOf(edit).GetFloat(), 1234.567);
  ThenShow([&](QDialog&) {
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1235");
    other->setFocus();
    EXPECT_EQ(edit->text(), "1,235");
    EXPECT_DOUBLE_EQ(TtmToolEdit::ValueOf(edit).GetFloat(), 1234.567);
    // Typed: the typed figure; emptied: a null cell. At most 8 characters.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1234567890");
    EXPECT_EQ(edit->text(), "12345678");
    other->setFocus();
    EXPECT_EQ(edit->text(), "12,345,678");
    EXPECT_DOUBLE_EQ(TtmToolEdit::ValueOf(edit).GetFloat(), 12345678);
    // No minus sign.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "-5");
    EXPECT_EQ(edit->text(), "5");
    edit->clear();
    EXPECT_TRUE(TtmToolEdit::ValueOf(edit).IsEmpty());
    // Focused by the window over a figure (a zero the view model gave): what is
    // typed replaces the figure instead of being put behind it.
    TtmViewData zero;
    zero.SetFloat(0);
    other->setFocus();
    edit->SetCell(zero);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(edit, "4200");
    EXPECT_EQ(edit->text(), "4200");
    other->setFocus();
    EXPECT_DOUBLE_EQ(TtmToolEdit::ValueOf(edit).GetFloat(), 4200);
    form.reject();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ToolFormTest, AFigureReachedFromTheKeyboardIsReplacedByTyping) {
  TtmToolForm form(owner.get(), QStringLiteral("Selection"), QSize(200, 150), TtmToolForm::TBorder::Single);
  auto* first = new TtmToolCurrencyEdit(&form, 15);
  auto* second = new TtmToolCurrencyEdit(&form, 15);
  auto* ok = new QPushButton(QStringLiteral("OK"), &form);
  auto* trap = new TtmFocusTrap(&form, first);
  first->setGeometry(10, 10, 100, 22);
  second->setGeometry(10, 40, 100, 22);
  ok->setGeometry(10, 100, 70, 25);
  trap->move(180, 130);
  QWidget::setTabOrder(first, second);
  QWidget::setTabOrder(second, ok);
  QWidget::setTabOrder(ok, trap);
  TtmToolFocus::ChainEnter({first, second, ok});
  TtmViewData figure;
  figure.SetFloat(250);
  for (TtmToolCurrencyEdit* edit : {first, second}) edit->SetCell(figure);
  // The window's first focus selects the figure as well.
  first->setFocus();
  ThenShow([&](QDialog&) {
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), "250.00");
    // Enter and Tab select the figure they reach: typing replaces it.
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "250.00");
    QTest::keyClicks(second, "7");
    EXPECT_EQ(second->text(), "7");
    QTest::keyClick(second, Qt::Key_Backtab);
    EXPECT_EQ(first->selectedText(), "250.00");
    // A new figure shown while the text is selected is selected again; the
    // same figure again keeps the caret where the user put it.
    figure.SetFloat(1000);
    first->SetCell(figure);
    EXPECT_EQ(first->text(), "1000.00");
    EXPECT_EQ(first->selectedText(), "1000.00");
    first->setCursorPosition(2);
    first->SetCell(figure);
    EXPECT_EQ(first->cursorPosition(), 2);
    EXPECT_FALSE(first->hasSelectedText());
    // Shift+Tab passes the trap backwards, from the first control to the last.
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_TRUE(ok->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    form.reject();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace tmtoolstest
