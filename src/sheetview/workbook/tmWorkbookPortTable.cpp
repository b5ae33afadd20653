/*
 * Forwards the port cells' queries and display flags to the table in FPTD and keeps no state but
 * that pointer. Calls on the sorted list go through PTD() and so test both pointers, while the
 * others test FPTD alone.
 */
#include "sheetview/workbook/tmWorkbookPortTable.h"

#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"

int TtmWorkbookPortTable::SortedPortCount() const {
  return FPTD && FPTD->PTD() ? int(FPTD->PTD()->SortedPortList().size()) : 0;
}

QString TtmWorkbookPortTable::SortedPortText(int AIndex) const {
  return FPTD && FPTD->PTD() ? FPTD->PTD()->SortedPortList().value(AIndex) : QString();
}

const _PTD_PORT* TtmWorkbookPortTable::SortedPort(int AIndex) const {
  return FPTD && FPTD->PTD() ? FPTD->PTD()->GetSortedPort(AIndex) : nullptr;
}

_PTD_PORT TtmWorkbookPortTable::GetPort(double ATimeZone, double ALongitude, double ALatitude) {
  if (FPTD) return FPTD->GetPort(ATimeZone, ALongitude, ALatitude);
  return _PTD_PORT{};
}

_PTD_PORT TtmWorkbookPortTable::GetPort(const QString& APortName) {
  if (FPTD) return FPTD->GetPort(APortName);
  return _PTD_PORT{};
}

QString TtmWorkbookPortTable::GetDisplayPortName(const _PTD_PORT& APort) {
  return FPTD ? FPTD->GetDisplayPortName(APort) : QString();
}

bool TtmWorkbookPortTable::IsCanal(const QString& APortName) { return FPTD && FPTD->IsCanal(APortName); }

// Without a table the flag is dropped, not remembered: SetPTD does not replay it, so it has to be
// set again once a table is attached.
void TtmWorkbookPortTable::SetIsShowTimeZone(bool AValue) {
  if (FPTD) FPTD->SetIsShowTimeZone(AValue);
}

void TtmWorkbookPortTable::SetIsShowFullCountryName(bool AValue) {
  if (FPTD) FPTD->SetIsShowFullCountryName(AValue);
}
