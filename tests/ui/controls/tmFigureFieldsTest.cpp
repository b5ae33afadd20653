// Figure fields never show a figure with its leading digits cut: a figure
// wider than its field is drawn from its first digit while the user is not in
// the field, and its tip holds the whole figure; a field sized for the
// ordinary voyage's longest figure shows it whole. What the field shows is
// read as a user reads it (tmFigureFields.h).
#include "tmFigureFields.h"

#include "common/widgets/tmTextCap.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tips/tmToolTips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace {

// A kind of figure field, made in a window showing a text.
struct TFigureFieldKind {
  const char* Name;
  std::function<QWidget*(QWidget* AWindow, const QString& AText)> Make;
};

QWidget* CurrencyEdit(QWidget* AWindow, const QString& AText, Qt::Alignment AAlignment, bool AEnabled) {
  auto* edit = new TtmcxCurrencyEdit(AWindow);
  edit->setAlignment(AAlignment | Qt::AlignVCenter);
  TtmTextCap::Set(edit, 32767);
  edit->setText(AText);
  edit->setEnabled(AEnabled);
  return edit;
}

const TFigureFieldKind kFigureFieldKinds[] = {
    {"right-aligned edit",
     [](QWidget* AWindow, const QString& AText) { return CurrencyEdit(AWindow, AText, Qt::AlignRight, true); }},
    {"calculated (disabled) edit",
     [](QWidget* AWindow, const QString& AText) { return CurrencyEdit(AWindow, AText, Qt::AlignRight, false); }},
    {"centred edit",
     [](QWidget* AWindow, const QString& AText) { return CurrencyEdit(AWindow, AText, Qt::AlignHCenter, true); }},
    {"currency label",
     [](QWidget* AWindow, const QString& AText) {
       auto* label = new TtmcxCurrencyLabel(AWindow);
       label->SetCurrencyFormat(QStringLiteral(",0.000"));
       TtmrValue value;
       value.SetFloat(QString(AText).remove(u',').toDouble());
       label->SetValue(value);
       return static_cast<QWidget*>(label);
     }},
};

class FigureFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(500, 300);
    other->setGeometry(10, 250, 100, 22);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
  }
  // A field of the kind showing AText, AWidth pixels wide.
  QWidget* Field(const TFigureFieldKind& AKind, const QString& AText, int AWidth) {
    QWidget* field = AKind.Make(&window, AText);
    field->setGeometry(10, 10, AWidth, 22);
    field->show();
    return field;
  }
  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
};

// The width at which a field of that kind just shows AText whole.
int WholeWidth(QWidget* AField, const QString& AText) {
  for (int width = 20; width < 400; ++width) {
    AField->resize(width, AField->height());
    if (tmtest::ShownFigure(AField).IsWhole() && tmtest::ShownFigure(AField).Text == AText) return width;
  }
  return -1;
}

TEST_F(FigureFieldsTest, AFigureTooWideForItsFieldShowsItsFirstDigitAndIsWholeInItsTip) {
  const QString figure = QStringLiteral("52,000.000");
  for (const TFigureFieldKind& kind : kFigureFieldKinds) {
    SCOPED_TRACE(kind.Name);
    QWidget* field = Field(kind, figure, 200);
    const int whole = WholeWidth(field, figure);
    ASSERT_GT(whole, 0);
    // Wide enough: whole, and no tip (the field hides nothing).
    field->resize(whole + 10, field->height());
    tmtest::TtmrShownFigure shown = tmtest::ShownFigure(field);
    EXPECT_TRUE(shown.IsWhole()) << shown.Describe().toStdString();
    EXPECT_EQ(tmtest::TipOf(field), "");
    // Two digits too narrow: the first digit still shows, the end is cut, and
    // the tip holds the whole figure.
    const int digit = field->fontMetrics().horizontalAdvance(QLatin1Char('5'));
    field->resize(whole - 2 * digit, field->height());
    shown = tmtest::ShownFigure(field);
    EXPECT_EQ(shown.Text, figure);
    EXPECT_TRUE(shown.IsFirstDigitInside()) << shown.Describe().toStdString();
    EXPECT_FALSE(shown.IsWhole()) << shown.Describe().toStdString();
    EXPECT_EQ(tmtest::TipOf(field), figure);
    delete field;
  }
}

TEST_F(FigureFieldsTest, TheFieldTheUserTypesInFollowsTheCaretAndShowsTheFirstDigitWhenLeft) {
  auto* edit = static_cast<QLineEdit*>(Field(kFigureFieldKinds[0], QString(), 60));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  // Typing a long figure: the caret at its end, as any line edit keeps it.
  QTest::keyClicks(edit, QStringLiteral("9999999.999"));
  EXPECT_EQ(edit->cursorPosition(), 11);
  tmtest::TtmrShownFigure shown = tmtest::ShownFigure(edit);
  EXPECT_FALSE(shown.IsFirstDigitInside()) << shown.Describe().toStdString();
  // The focus elsewhere: the figure shows from its first digit, the typed text
  // unchanged.
  other->setFocus();
  shown = tmtest::ShownFigure(edit);
  EXPECT_EQ(shown.Text, "9999999.999");
  EXPECT_TRUE(shown.IsFirstDigitInside()) << shown.Describe().toStdString();
}

TEST_F(FigureFieldsTest, AFieldSizedForTheOrdinaryFigureShowsItWhole) {
  const QString ordinary = TmvcxCurrencyEdit::OrdinaryFigure();
  EXPECT_EQ(ordinary, "9,999,999.999");  // the tests' English number format
  auto* edit = static_cast<TmvcxCurrencyEdit*>(Field(kFigureFieldKinds[0], ordinary, 50));
  const int width = edit->WidthFor(ordinary);
  edit->resize(width, edit->height());
  tmtest::TtmrShownFigure shown = tmtest::ShownFigure(edit);
  EXPECT_TRUE(shown.IsWhole()) << shown.Describe().toStdString();
  EXPECT_FALSE(edit->IsFigureCut());
  // A button inside the field takes its room: the width grows with it.
  edit->AddButton(QIcon());
  edit->resize(edit->WidthFor(ordinary), edit->height());
  EXPECT_GT(edit->width(), width);
  shown = tmtest::ShownFigure(edit);
  EXPECT_TRUE(shown.IsWhole()) << shown.Describe().toStdString();
  // A little narrower, and it is cut.
  edit->resize(edit->width() - 8, edit->height());
  EXPECT_TRUE(edit->IsFigureCut());
  EXPECT_FALSE(tmtest::ShownFigure(edit).IsWhole());
}

TEST_F(FigureFieldsTest, AFieldWithTheProductsTipsShowsTheFigureThereOnly) {
  auto* tipWindow = new TmvToolTips(&window);
  TtmToolTips tips;
  tips.ToolTips = tipWindow;
  auto* edit = static_cast<TtmcxCurrencyEdit*>(Field(kFigureFieldKinds[0], QStringLiteral("52000.5"), 30));
  edit->ToolTips = &tips;
  // No second tip over the product's own.
  EXPECT_EQ(tmtest::TipOf(edit), "");
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(edit, &move);
  EXPECT_TRUE(tips.Visible());
  EXPECT_EQ(tipWindow->HintLabel()->text(), "52,000.500000");
  // Disabled, the mouse moves reach it no more: the field's own tip shows it.
  tips.HideToolTips();
  edit->setEnabled(false);
  EXPECT_EQ(tmtest::TipOf(edit), "52000.5");
}

}  // namespace
