/*
 * Checks the looks registered by the UI runtime, how a look draws disabled commands, and the
 * message boxes that are opened through helper functions. The runtime must already be running when
 * these tests begin, and the first one stops and restarts it. The looks and the application
 * palette are shared by the whole process, so a test that changes them puts them back. Message
 * boxes are answered by a scripted backend, whose answer has to be queued before the box is
 * opened.
 */
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvSkins.h"
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmUIRuntime.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

TEST(UiRuntime, RegistersTheThreeLooksAndRemovesThemAtStop) {
  ASSERT_TRUE(TtmUIRuntime::IsStarted());
  EXPECT_EQ(TmvSkinManager::RegisteredSkinNames(),
            (QStringList{"mvSilverSkin", "mvGreenSkin", "mvPinkSkin"}));
  QLabel label;
  EXPECT_TRUE(TmvSkinManager::ApplySkin(&label, "mvSilverSkin"));
  // An unknown name is reported by the return value alone; after Stop the known name gets the same
  // answer.
  EXPECT_FALSE(TmvSkinManager::ApplySkin(&label, "mvBlueSkin"));

  TtmUIRuntime::Stop();
  EXPECT_TRUE(TmvSkinManager::RegisteredSkinNames().isEmpty());
  EXPECT_FALSE(TmvSkinManager::ApplySkin(&label, "mvSilverSkin"));
  // Besides being tested, this start brings the looks back for the tests that follow, such as the
  // one that looks up the silver look.
  TtmUIRuntime::Start();
  TtmUIRuntime::Start();  // a second start changes nothing
  EXPECT_EQ(TmvSkinManager::RegisteredSkinNames().size(), 3);
}

// The darkest grey level among a widget's pixels (its text, on a light look).
int DarkestGrey(QWidget& AWidget) {
  const QImage image = AWidget.grab().toImage();
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

TEST(ProductLook, DisabledButtonsAndShortCutBarCommandsAreDrawnGrey) {
  // The palette belongs to the whole application, so the old one is kept here and set again at the
  // end.
  const QPalette previous = QApplication::palette();
  const TmvSkin* skin = TmvSkinManager::FindSkin(TmvSkinManager::kSilverSkin);
  ASSERT_NE(skin, nullptr);
  // The program's look, as the program sets it for the whole application.
  QApplication::setPalette(skin->Palette);
  // A short-cut bar as the window builds it: text-only commands.
  QToolBar bar;
  bar.setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction* working = bar.addAction(QStringLiteral("Save As"));
  QAction* waiting = bar.addAction(QStringLiteral("Result Plus"));
  waiting->setEnabled(false);
  QPushButton enabledButton(QStringLiteral("OK"));
  QPushButton disabledButton(QStringLiteral("OK"));
  disabledButton.setEnabled(false);
  for (QWidget* widget : {static_cast<QWidget*>(&bar), static_cast<QWidget*>(&enabledButton),
                          static_cast<QWidget*>(&disabledButton)}) {
    // The widgets are never shown, so nothing else gives them a fitting size before they are drawn
    // into an image.
    widget->resize(widget->sizeHint());
  }
  auto* workingButton = qobject_cast<QToolButton*>(bar.widgetForAction(working));
  auto* waitingButton = qobject_cast<QToolButton*>(bar.widgetForAction(waiting));
  ASSERT_NE(workingButton, nullptr);
  ASSERT_NE(waitingButton, nullptr);
  // Working commands draw black text; waiting ones grey, far lighter.
  EXPECT_LT(DarkestGrey(*workingButton), 60);
  EXPECT_GT(DarkestGrey(*waitingButton), 110);
  EXPECT_LT(DarkestGrey(enabledButton), 60);
  EXPECT_GT(DarkestGrey(disabledButton), 110);
  EXPECT_EQ(skin->Palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(140, 140, 140));
  QApplication::setPalette(previous);
}

TEST(UiRuntime, OneOffBoxesShowTheMakersBox) {
  tmtest::ScriptedModalBackend backend;
  bool openInside = false;
  QString focused;
  // Runs while AskYesNo is waiting, which is the only time the box can be seen as open. The
  // findings are stored in locals and checked after the call has returned.
  backend.Then([&](QDialog& dialog) {
    auto* form = qobject_cast<TmvMsgBoxForm*>(&dialog);
    EXPECT_NE(form, nullptr);
    openInside = mvUtilsForUI::IsMessageBoxOpen("Delete the vessel?");
    // EXPECT_NE does not stop the handler, so a failed cast has to be caught here before the form
    // is used.
    if (TmvcxButton* button = form ? form->InitialFocusButton() : nullptr) {
      focused = button->text();
    }
    // The result of the press is passed back as the dialog's answer, and "Yes" is what makes
    // AskYesNo return true although "No" had the focus.
    return tmtest::ScriptedModalBackend::Press(dialog, "Yes");
  });
  EXPECT_TRUE(mvUtilsForUI::AskYesNo("Delete the vessel?", TmvFocusType::ftNo));
  EXPECT_TRUE(openInside);
  EXPECT_EQ(focused, "No");

  backend.ThenPress("Ok");
  mvUtilsForUI::ShowInfoMessage("Please input coordinates.");
  EXPECT_EQ(backend.Shown, (QStringList{"Delete the vessel?", "Please input coordinates."}));
}

}  // namespace
