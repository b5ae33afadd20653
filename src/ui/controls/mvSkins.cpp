#include "ui/controls/mvSkins.h"

#include <QColor>
#include <QWidget>

#include <vector>

namespace {

std::vector<TmvSkin>& Skins() {
  static std::vector<TmvSkin> skins;
  return skins;
}

// The base colours of a look: window, text, accent (selection and focus).
struct SkinColours {
  QColor Window;
  QColor Text;
  QColor Accent;
};

SkinColours ColoursOf(const QString& name) {
  if (name == TmvSkinManager::kGreenSkin) return {QColor(232, 242, 232), QColor(20, 50, 20), QColor(70, 140, 70)};
  if (name == TmvSkinManager::kPinkSkin) return {QColor(248, 234, 240), QColor(70, 20, 40), QColor(200, 90, 140)};
  return {QColor(240, 240, 242), QColor(0, 0, 0), QColor(120, 130, 150)};
}

}  // namespace

void TmvSkinManager::RegisterSkin(const TmvSkin& skin) {
  for (TmvSkin& existing : Skins()) {
    if (existing.Name == skin.Name) {
      existing = skin;
      return;
    }
  }
  Skins().push_back(skin);
}

bool TmvSkinManager::UnregisterSkin(const QString& name) {
  auto& skins = Skins();
  for (auto it = skins.begin(); it != skins.end(); ++it) {
    if (it->Name == name) {
      skins.erase(it);
      return true;
    }
  }
  return false;
}

const TmvSkin* TmvSkinManager::FindSkin(const QString& name) {
  for (const TmvSkin& skin : Skins()) {
    if (skin.Name == name) return &skin;
  }
  return nullptr;
}

QStringList TmvSkinManager::RegisteredSkinNames() {
  QStringList names;
  for (const TmvSkin& skin : Skins()) names << skin.Name;
  return names;
}

bool TmvSkinManager::ApplySkin(QWidget* widget, const QString& name) {
  const TmvSkin* skin = FindSkin(name);
  if (!widget || !skin) return false;
  widget->setPalette(skin->Palette);
  if (!skin->StyleSheet.isEmpty()) widget->setStyleSheet(skin->StyleSheet);
  return true;
}

TmvSkin TmvSkinManager::MakeProductSkin(const QString& name) {
  const SkinColours c = ColoursOf(name);
  TmvSkin skin;
  skin.Name = name;
  QPalette& p = skin.Palette;
  p.setColor(QPalette::Window, c.Window);
  p.setColor(QPalette::WindowText, c.Text);
  p.setColor(QPalette::Text, c.Text);
  p.setColor(QPalette::ButtonText, c.Text);
  p.setColor(QPalette::Button, c.Window.lighter(104));
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Highlight, c.Accent);
  p.setColor(QPalette::HighlightedText, Qt::white);
  // The colours above hold for every state; a disabled control draws its
  // texts grey, buttons (tool, push, radio and check) included, so that a
  // command that cannot run does not look like one that can.
  const QColor disabledText(140, 140, 140);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  p.setColor(QPalette::Disabled, QPalette::Highlight, c.Window.darker(110));
  // Labels of the look are transparent over their panel; the
  // rest paints with the palette, so laid-out geometry stays as measured.
  skin.StyleSheet = QStringLiteral("QLabel { background: transparent; }");
  return skin;
}

void TmvSkinManager::RegisterProductSkins() {
  for (const QString& name : {kSilverSkin, kGreenSkin, kPinkSkin}) RegisterSkin(MakeProductSkin(name));
}

void TmvSkinManager::UnregisterProductSkins() {
  for (const QString& name : {kSilverSkin, kGreenSkin, kPinkSkin}) UnregisterSkin(name);
}
