#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvSkins.h"
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmUIRuntime.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

TEST(UiRuntime, RegistersTheThreeLooksAndRemovesThemAtStop) {
  ASSERT_TRUE(TtmUIRuntime::IsStarted());
  EXPECT_EQ(TmvSkinManager::RegisteredSkinNames(),
            (QStringList{"mvSilverSkin", "mvGreenSkin", "mvPinkSkin"}));
  QLabel label;
  EXPECT_TRUE(TmvSkinManager::ApplySkin(&label, "mvSilverSkin"));
  EXPECT_FALSE(TmvSkinManager::ApplySkin(&label, "mvBlueSkin"));

  TtmUIRuntime::Stop();
  EXPECT_TRUE(TmvSkinManager::RegisteredSkinNames().isEmpty());
  EXPECT_FALSE(TmvSkinManager::ApplySkin(&label, "mvSilverSkin"));
  TtmUIRuntime::Start();
  TtmUIRuntime::Start();  // a second start changes nothing
  EXPECT_EQ(TmvSkinManager::RegisteredSkinNames().size(), 3);
}

TEST(UiRuntime, OneOffBoxesShowTheMakersBox) {
  tmtest::ScriptedModalBackend backend;
  bool openInside = false;
  QString focused;
  backend.Then([&](QDialog& dialog) {
    auto* form = qobject_cast<TmvMsgBoxForm*>(&dialog);
    EXPECT_NE(form, nullptr);
    openInside = mvUtilsForUI::IsMessageBoxOpen("Delete the vessel?");
    if (TmvcxButton* button = form ? form->InitialFocusButton() : nullptr) {
      focused = button->text();
    }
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
