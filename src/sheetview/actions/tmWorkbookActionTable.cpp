/*
 * Holds the fixed description of every workbook command and hands it out by id. The rows stand in
 * the order of TtmWorkbookActionId, so the numeric value of an id is the index of its row and no
 * search is needed. Adding a command means adding its id before Count and its row at the same
 * position here; a row in the wrong place would give one command the texts and guard events of
 * another.
 */
#include "sheetview/actions/tmWorkbookActionTable.h"

namespace {

using Id = TtmWorkbookActionId;
// The short names keep each row on one line. S begins the rows of the sheet, vessel, service and
// system commands, and also New Workbook, New Sheet and Open, whose category is empty.
constexpr auto S = TtmActionBegin::Sheet;
// Goes with the category "Workbook": every row of that category begins with W, and no other row
// does. A command moved into or out of the category needs its begin value looked at as well.
constexpr auto W = TtmActionBegin::Workbook;
// Ends the larger part of the rows, 40 of 67, from Undo and Redo to the help commands.
constexpr auto Er = TtmActionEnd::Error;
// Ends six rows: Load, Save, SaveAs, Reload, VesselHistory and SaveBySystem. A save started
// through SaveBySystem therefore ends with the same event as one started through Save, although
// the two begin differently.
constexpr auto Fo = TtmActionEnd::Focus;
// Ends the remaining 21 rows, among them the Excel and PDF exports, the print commands, Options,
// GetDistance, Remark and About.
constexpr auto Mo = TtmActionEnd::Modal;

// Every command of the workbook window, in the order of the ids, with its caption,
// hint, category, short cut and the guard events around it.
const TtmWorkbookActionRow kRows[] = {
    {Id::NewWorkbook, "AcNewWorkbook", "&Workbook", "New Workbook", "", "", S, Er, true},
    {Id::NewSheet, "AcNewSheet", "&Sheet", "New Sheet", "", "", S, Er, true},
    {Id::Load, "AcLoad", "Open", "Open Workbook", "", "Ctrl+O", S, Fo, true},
    {Id::Save, "AcSave", "Save", "", "Workbook", "Ctrl+S", W, Fo, true},
    {Id::SaveAs, "AcSaveAs", "SaveAs", "Save As", "Workbook", "", W, Fo, true},
    {Id::Reload, "AcReload", "Reload", "", "Workbook", "F5", W, Fo, true},
    {Id::CloseWorkbook, "AcCloseWorkbook", "Close Workbook", "", "Workbook", "", W, Er, true},
    {Id::Exit, "AcExit", "Exit", "", "Workbook", "", W, Er, true},
    {Id::ExcelPortrait, "AcExcelPortrait", "Export To Excel (&Portrait)", "", "Workbook", "", W, Mo, true},
    {Id::ExcelLandscape, "AcExcelLandscape", "Export To Excel (&Landscape)", "", "Workbook", "", W, Mo, true},
    {Id::PDFPortrait, "AcPDFPortrait", "Export to PDF (&Portrait)", "", "Workbook", "", W, Mo, true},
    {Id::PDFLandscape, "AcPDFLandscape", "Export to PDF (&Landscape)", "", "Workbook", "", W, Mo, true},
    {Id::PrintPortrait, "AcPrintPortrait", "Print Preview (Portrait)", "", "Workbook", "", W, Mo, true},
    {Id::PrintLandscape, "AcPrintLandscape", "Print Preview (Landscape)", "", "Workbook", "", W, Mo, true},
    {Id::PrintWBPortrait, "AcPrintWBPortrait", "Print Workbook (Portrait)", "", "Workbook", "", W, Mo, true},
    {Id::PrintWBLandscape, "AcPrintWBLandscape", "Print Workbook (Landscape)", "", "Workbook", "", W, Mo, true},
    {Id::Email, "AcEmail", "Send to E-mail Recipient (As &Attachment)...", "", "Workbook", "", W, Er, true},
    {Id::EmailAsPDF, "AcEmailAsPDF", "As &PDF file attached", "", "Workbook", "", W, Er, true},
    {Id::WorkbookResult, "AcWorkbookResult", "Workbook Result", "", "Workbook", "", W, Er, true},
    {Id::Options, "AcOptions", "Options", "", "Workbook", "", W, Mo, true},

    {Id::GetDistance, "AcGetDistance", "Get Distance", "", "", "F9", S, Mo, true},
    {Id::GetDistanceAuto, "AcGetDistanceAuto", "Get Distance", "", "System", "", S, Mo, true},
    {Id::ToDistance, "AcToDistance", "To Distance", "", "", "F10", S, Er, true},
    {Id::AntiPiracyRoute, "AcAntiPiracyRoute", "Anti Piracy Route", "", "", "", S, Mo, true},
    {Id::NavigationOption, "AcNavigationOption", "NavigationOption", "", "", "", S, Er, true},
    {Id::Undo, "AcUndo", "&Undo", "Undo", "", "Ctrl+Z", S, Er, true},
    {Id::Redo, "AcRedo", "Re&do", "Redo", "", "Ctrl+Y", S, Er, true},
    {Id::IncreaseDecimal, "AcIncreaseDecimal", "Increase Decimal", "", "", "", S, Er, true},
    {Id::DecreaseDecimal, "AcDecreaseDecimal", "Decrease Decimal", "", "", "", S, Er, true},
    {Id::Remark, "AcRemark", "Remark", "", "", "", S, Mo, true},
    {Id::ResultPlus, "AcResultPlus", "Result Plus", "", "", "", S, Er, true},
    {Id::BunkerSimulator, "AcBunkerSimulator", "Bunker Simulator", "", "", "", S, Er, true},
    {Id::RecentBunkerPrice, "AcRecentBunkerPrice", "Recent", "Recent Bunker Price", "", "", S, Er, true},
    {Id::LoadableQuantityCalculator, "AcLoadableQuantityCalculator", "Loadable Quantity Calculator", "", "", "", S, Mo, true},
    {Id::FreightSimulator, "AcFreightSimulator", "Frt. Simulator", "Freight Simulator", "", "", S, Mo, true},
    {Id::AnalyzeSheet, "AcAnalyzeSheet", "Estimation Analyzer", "", "", "", S, Mo, true},
    {Id::FullFilling, "AcFullFilling", "Fill Cargo and Port Items", "Fill Cargo And Port Rotation Records", "", "", S, Er, true},
    {Id::Compaction, "AcCompaction", "Compact Port and Cargo Items", "Compact Cargo And Port Rotation Records", "", "", S, Er, true},
    {Id::Sample, "AcSample", "Make Sample Sheet", "Sheet Sample Data", "", "", S, Er, true},
    {Id::MakeFullSheet, "AcMakeFullSheet", "Make Full Sheets As Current Sheet", "", "", "", S, Er, true},
    {Id::MakeWorkbook, "AcMakeWorkbook", "Make New Workbook Until Maximum", "", "", "", S, Er, true},

    {Id::VesselNew, "AcVesselNew", "AcVesselNew", "", "", "", S, Er, true},
    {Id::VesselEdit, "AcVesselEdit", "AcVesselEdit", "", "", "", S, Er, true},
    {Id::VesselSave, "AcVesselSave", "AcVesselSave", "", "", "", S, Er, true},
    {Id::VesselList, "AcVesselList", "AcVesselList", "", "", "", S, Mo, true},
    {Id::VesselManager, "AcVesselManager", "Vessel Manager", "", "", "", S, Mo, true},
    {Id::VesselHistory, "AcVesselHistory", "AcVesselHistory", "", "", "", S, Fo, true},

    {Id::SignIn, "AcSignIn", "Sign In", "", "System", "", S, Er, true},
    {Id::SignOut, "AcSignOut", "Sign Out", "", "", "", S, Er, true},
    {Id::CheckForUpdates, "AcCheckForUpdates", "Check For Updates", "", "", "", S, Er, true},
    {Id::CheckForUpdatesAfterSignIn, "AcCheckForUpdatesAfterSignIn", "", "", "System", "", S, Er, true},
    {Id::ExitBySystem, "AcExitBySystem", "", "", "System", "", S, Er, true},
    {Id::SaveBySystem, "AcSaveBySystem", "", "", "System", "", S, Fo, true},
    {Id::SaveAsBySystem, "AcSaveAsBySystem", "", "", "System", "", S, Er, true},
    {Id::PortUpdate, "AcPortUpdate", "Port Update", "", "", "", S, Er, true},
    {Id::Calculator, "AcCalculator", "Calculator", "", "", "", S, Er, true},
    {Id::Comments, "AcComments", "Send Comments", "", "", "", S, Mo, true},
    {Id::About, "AcAbout", "About Mavrel Tallymar ", "", "", "", S, Mo, true},
    {Id::Admin, "AcAdmin", "Admin Tools", "", "", "", S, Mo, true},
    {Id::BunkerIndex, "AcBunkerIndex", "Index (by VIVOZE)", "Bunker Index (by VIVOZE)", "", "", S, Er, true},
    {Id::Weather, "AcWeather", "Mavrel Weather Service", "", "", "", S, Er, true},
    {Id::Help, "AcHelp", "Help", "", "", "", S, Er, true},
    {Id::MyAccount, "AcMyAccount", "My Account", "", "", "", S, Er, true},
    {Id::FAQ, "AcFAQ", "FAQ", "", "", "", S, Er, true},
    {Id::QuickHelp, "AcQuickHelp", "Quick Help", "", "", "", S, Er, true},
    {Id::ContactUs, "AcContactUs", "Contact Us", "", "", "", S, Er, true},
    {Id::GoToHomepage, "AcGoToHomepage", "Go to Homepage", "", "", "", S, Er, true},
};

// Count comes last in the enum, so it equals the number of ids. A row forgotten here, or added
// without its id, stops the build. The check compares numbers only, so two rows in swapped order
// would still compile.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kWorkbookActionCount,
              "one row per workbook action");

}  // namespace

// AId has to be a real command: nothing checks the range, and Count would index past the last row.
// The reference points into a constant table that lasts as long as the program, so a caller may
// keep it.
const TtmWorkbookActionRow& WorkbookActionRow(TtmWorkbookActionId AId) {
  // NewWorkbook is 0 and Load is 2, so Load gives the third row, "AcLoad". The id stored in the
  // row itself is not compared with AId.
  return kRows[static_cast<int>(AId)];
}
