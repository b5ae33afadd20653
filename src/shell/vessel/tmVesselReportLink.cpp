/*
 * Forwards the vessel windows' preview and PDF export calls to the printing part's report
 * functions.
 */
#include "shell/vessel/tmVesselReportLink.h"

#include "print/vessel/tmVesselReport.h"

void TtmVesselReportLink::Preview(const TmvVesselData& AVessel, QWidget* AOwner) {
  tmVesselReport::Preview(AVessel, AOwner);
}

bool TtmVesselReportLink::ExportPDF(const TmvVesselData& AVessel, const QString& AFileName) {
  return tmVesselReport::ExportPDF(AVessel, AFileName);
}

void TtmVesselReportLink::Install() {
  // Static because SetCurrent receives its address, which must stay valid after this call.
  static TtmVesselReportLink link;
  ItmVesselReport::SetCurrent(&link);
}
