#pragma once

// Every command of the workbook window, one id per action of its action list.
enum class TtmWorkbookActionId {
  // File and workbook
  NewWorkbook, NewSheet, Load, Save, SaveAs, Reload, CloseWorkbook, Exit,
  ExcelPortrait, ExcelLandscape, PDFPortrait, PDFLandscape,
  PrintPortrait, PrintLandscape, PrintWBPortrait, PrintWBLandscape,
  Email, EmailAsPDF, WorkbookResult, Options,
  // Sheet and route
  GetDistance, GetDistanceAuto, ToDistance, AntiPiracyRoute, NavigationOption,
  Undo, Redo, IncreaseDecimal, DecreaseDecimal, Remark, ResultPlus, BunkerSimulator,
  RecentBunkerPrice, LoadableQuantityCalculator, FreightSimulator, AnalyzeSheet,
  FullFilling, Compaction, Sample, MakeFullSheet, MakeWorkbook,
  // Vessel
  VesselNew, VesselEdit, VesselSave, VesselList, VesselManager, VesselHistory,
  // Service and help
  SignIn, SignOut, CheckForUpdates, CheckForUpdatesAfterSignIn, ExitBySystem,
  SaveBySystem, SaveAsBySystem, PortUpdate, Calculator, Comments, About, Admin,
  BunkerIndex, Weather, Help, MyAccount, FAQ, QuickHelp, ContactUs, GoToHomepage,
  Count
};

constexpr int kWorkbookActionCount = static_cast<int>(TtmWorkbookActionId::Count);
