#pragma once

// One sheet's print data copied from a workbook's data module as the print run
// loads a sheet into its preview view: the sheet view model's sets of the sheet's
// speed mode, its cargo and port rows with their totals, the expense and result
// sets, the workbook's decimals and approvals, the author block, and the other
// expenses that are not empty (through the other-expense view model). Header
// only: the report tests and the report benchmark use it.

#include "model/records/tmValueRecords.h"
#include "model/service/tmOnlineInterfaces.h"
#include "print/preview/tmPrintSheetLoad.h"
#include "print/report/tmPrintPreviewData.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <cstring>

namespace tmprinttest {

// Every name is a port of the table; its display name is the name with a
// country in brackets, which the short form cuts off.
class TPrintPortTable : public ItmPTD, public ItmPortViewTable {
 public:
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    port.NameType = AName.isEmpty() ? 0 : 'P';
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QString::fromLatin1(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override { return GetDisplayPortName(APort); }
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    return QString::fromLatin1(APort.Name) + QStringLiteral(" [ZZ]");
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }
};

// False when a read raises or the other-expense view model refuses; AData is
// then incomplete.
inline bool LoadSheetPrintData(TtmDMWorkbook& AModule, TtmrPrintPreviewData& AData) {
  try {
    TmLoadSheetPrintSets(AModule, AData);
  } catch (...) {
    return false;
  }
  return TmLoadPrintOtherExpenses(AModule, AData);
}

}  // namespace tmprinttest
