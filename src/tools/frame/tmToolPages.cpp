/*
 * Asks the page opener for a port's information page, and answers false when there is no opener.
 */
#include "tools/frame/tmToolPages.h"

#include "ui/pages/tmPageOpener.h"

bool TtmToolPages::OpenPortInfo(ItmPageOpener* APages, const QString& APortName, QWidget* AOwner) {
  if (!APages) return false;
  TtmrPageRequest request;
  request.Kind = TtmePageKind::PortInfo;
  request.PortName = APortName;
  request.ClientSize = QSize(700, 500);
  request.Owner = AOwner;
  return APages->OpenPage(request);
}
