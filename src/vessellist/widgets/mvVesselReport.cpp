#include "vessellist/widgets/mvVesselReport.h"

namespace {
ItmVesselReport* gVesselReport = nullptr;
}

ItmVesselReport* ItmVesselReport::Current() { return gVesselReport; }

ItmVesselReport* ItmVesselReport::SetCurrent(ItmVesselReport* AReport) {
  ItmVesselReport* previous = gVesselReport;
  gVesselReport = AReport;
  return previous;
}
