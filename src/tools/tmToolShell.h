#pragma once

// What the tool windows ask of the program around them that the view models
// do not give: the port table with which they show port names, the address
// of the maker's canal-toll page and the commands that the maker's pages
// carry in their links. The shell implements it over its library module and
// the main form; tests put a fake in place. Web pages that open in windows of
// their own do not go through here but through the page opener of src/ui
// (ui/pages/tmPageOpener.h). Keep it small: one call per need.

#include <QString>

#include <cstdint>
#include <functional>

class ItmPortViewTable;
class QWidget;
class TtmDMWorkbook;
enum class TtmePrintViewMode : std::uint8_t;
struct TtmrVesselInfoViewSet;

class ItmToolShell {
 public:
  virtual ~ItmToolShell() = default;
  // The port table with the program's display settings (time zone, country
  // name); none when the program has none.
  virtual ItmPortViewTable* PortViewTable() = 0;

  // The bunker simulator's print preview of the workbook in the print mode,
  // owned by AOwner. Without one (HasBunkerSimulatorPrint False) the
  // simulator's print button stays disabled. The preview may throw.
  virtual bool HasBunkerSimulatorPrint() const { return false; }
  virtual void PreviewBunkerSimulatorPrint(TtmDMWorkbook* AWorkbook, TtmePrintViewMode AMode, QWidget* AOwner) {
    (void)AWorkbook;
    (void)AMode;
    (void)AOwner;
  }

  // The workbook result print's preview of the workbook, owned by AOwner.
  // Without one (HasWorkbookResultPrint False) the workbook result window's
  // print button stays disabled. The preview may throw.
  virtual bool HasWorkbookResultPrint() const { return false; }
  virtual void PreviewWorkbookResultPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) {
    (void)AWorkbook;
    (void)AOwner;
  }

  // The estimation analyzer's print preview of the workbook (its analysis as
  // it stands), over AOwner. Without one (HasAnalysisPrint False) the
  // analyzer's print button stays disabled. The preview may throw.
  virtual bool HasAnalysisPrint() const { return false; }
  virtual void PreviewAnalysisPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) {
    (void)AWorkbook;
    (void)AOwner;
  }

  // The address of the maker's canal-toll calculator page for the port (its
  // port-table name) and the vessel of the sheet's vessel section, with the
  // sign-in query. False when it cannot be built (nobody is signed in, or the
  // program has no browser): AFallback has then run, unless the session is
  // signed in.
  virtual bool CanalTollURL(QString& AURL, const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfoSet,
                            const std::function<void()>& AFallback) {
    (void)AURL;
    (void)APortName;
    (void)AVesselInfoSet;
    (void)AFallback;
    return false;
  }

  // An address the embedded page went to, as a command of the maker's link
  // form ("#mls:" and the Base64 text of "command[argument]"): the commands the
  // program handles itself run there and give 0, as does an address without a
  // command. 1, with the command and its argument, for a command the caller
  // handles itself, and only when the address is an https address of the
  // maker's own hosts (any other page gives 0, so no page elsewhere can set
  // figures of the sheet).
  virtual int ExecuteBrowserCommand(const QString& AURL, QString& ACommand, QString& AArgument) {
    (void)AURL;
    (void)ACommand;
    (void)AArgument;
    return 0;
  }
};
