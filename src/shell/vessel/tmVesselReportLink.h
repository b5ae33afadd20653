#pragma once

// The vessel windows' report (ItmVesselReport) over the printing part's
// "Vessel Particular" page. Install puts the program's one instance in place.

#include "vessellist/widgets/mvVesselReport.h"

class TtmVesselReportLink : public ItmVesselReport {
 public:
  void Preview(const TmvVesselData& AVessel, QWidget* AOwner) override;
  bool ExportPDF(const TmvVesselData& AVessel, const QString& AFileName) override;

  static void Install();
};
