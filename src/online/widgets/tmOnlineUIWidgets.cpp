#include "tmOnlineUIWidgets.h"

#include "common/widgets/mvURLMessages.h"
#include "common/widgets/mvUtilsForUIWidgets.h"

void TtmOnlineUIWidgets::ShowMessageBox(const QString& AText, quint8 AKind) {
  mvUtilsForUI::ShowMessageBox(AText, AKind);
}

void TtmOnlineUIWidgets::OpenURLInBrowser(const QString& AURL) { mvURL::OpenURLInBrowser(AURL); }

void TtmOnlineUIWidgets::Install() {
  static TtmOnlineUIWidgets ui;
  ItmOnlineUI::SetCurrent(&ui);
}
