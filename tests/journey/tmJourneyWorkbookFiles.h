#pragma once

// Workbook files as the journeys prepare them on disk between the program's
// runs, or while it runs, before the program opens them.

#include <QString>

namespace tmjourney {

// Makes the workbook file look saved by an earlier release, before the (S)ECA
// areas changed: an older format version, whose opening recalculates it, and
// stored profits that differ from what its sheets give by AShift. False when
// no stored profit was found.
bool AsSavedBeforeTheAreasChanged(const QString& AFilePath, double AShift);

}  // namespace tmjourney
