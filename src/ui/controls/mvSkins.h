#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

// Named looks that the maker's controls and dialogs paint with. A look is a
// palette and a style sheet; a window names the look its controls use
// ("mvSilverSkin" on the message box) and ApplySkin hands them over. The
// product's three looks are registered at ui start and unregistered at stop.
struct TmvSkin {
  QString Name;
  QPalette Palette;
  QString StyleSheet;
};

class TmvSkinManager {
 public:
  static inline const QString kSilverSkin = QStringLiteral("mvSilverSkin");
  static inline const QString kGreenSkin = QStringLiteral("mvGreenSkin");
  static inline const QString kPinkSkin = QStringLiteral("mvPinkSkin");

  // Adds the look, replacing one of the same name.
  static void RegisterSkin(const TmvSkin& skin);
  // Removes the look by name; False when none had that name.
  static bool UnregisterSkin(const QString& name);
  // The registered look of that name, or nullptr.
  static const TmvSkin* FindSkin(const QString& name);
  // Names in registration order.
  static QStringList RegisteredSkinNames();
  // Gives the widget the look's palette and style sheet; False (and nothing
  // changed) when the look is not registered.
  static bool ApplySkin(QWidget* widget, const QString& name);

  // The three product looks: silver, green, pink, registered in that order and
  // unregistered in the same order.
  static void RegisterProductSkins();
  static void UnregisterProductSkins();
  static TmvSkin MakeProductSkin(const QString& name);
};
