#pragma once

// The one-page vessel report "Vessel Particular": one A4 portrait page with 10 mm
// margins, in blocks (header, estimating values, general, speed, canal,
// operation expense, the four bunker consumptions, gear, hold and hatch,
// remark), drawn as a page recording from a vessel record.
// - Every value is a named memo, filled by VesselReportValues: whole figures
//   "#,##0", measures kept with decimals (draft, LOA, beam, depth, grain, bale,
//   TPC/TPI, DWCC, constant, strengths) "#,##0.00", quantities and speeds
//   "##0.0", the year "##0" (blank for 0), texts as they stand. A vessel whose
//   expense is hidden on print and e-mail prints Hire/Day, ILOHC, CEV and
//   "(for 30 days.)" blank.
// - Preview shows the page in the preview window, from which the user prints;
//   ExportPDF writes it as a PDF file whose creator is the product.

#include "common/types/mvTypesForGEO.h"
#include "print/report/tmReportPage.h"

#include <QHash>
#include <QString>

class QWidget;

namespace tmVesselReport {

inline const QString kTitle = QStringLiteral("Vessel Particular");
inline const QString kPDFCreator = QStringLiteral("Mavrel Tallymar");

// The memo texts of the report by memo name (frxedtMV, frxedtDWT, ...).
QHash<QString, QString> VesselReportValues(const TmvVesselData& AVessel);
TtmReportPage VesselReportPage(const TmvVesselData& AVessel);
// Shows the report in the preview window over AOwner (modal, through the modal backend).
void Preview(const TmvVesselData& AVessel, QWidget* AOwner);
// False, with the reason logged, when the file cannot be written.
bool ExportPDF(const TmvVesselData& AVessel, const QString& AFileName);

}  // namespace tmVesselReport
