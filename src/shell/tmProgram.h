#pragma once

// The program as one object: the runtimes, the desktop's parts of the online
// client and the shell (message boxes, sign-in dialog, browser and mail
// hand-off), the application data module, the option and admin dialogs, the
// network, session, library and service modules, the print forms made once
// (workbook result, sheet, analysis), the workbook windows and the main form,
// made and wired in this order; the web policy and page views of the browser
// windows come first and go last. The program's entry and the
// journeys through the program both assemble it here, so what they run is the
// same program.

#include <QStringList>

#include <functional>
#include <memory>

class ItmEmbeddedPageViewFactory;
class ItmWebPolicy;
class QApplication;
class TtmDMApplication;
class TtmAnalysisPrintForm;
class TtmMainForm;
class TtmProgramShellModules;
class TtmWebPolicy;
class TtmWorkbookResultPrintForm;
class TtmWorkbookSheetPrint;
class TtmWorkbookWindowFactory;

class TtmProgram {
 public:
  // What the program needs of the application object: its display name, that
  // it lives on without windows (the finish sequence alone ends it) and the
  // skin's palette.
  static void SetUpApplication(QApplication& app);

  // arguments: the whole command line, the program path first.
  explicit TtmProgram(const QStringList& arguments);
  ~TtmProgram();
  TtmProgram(const TtmProgram&) = delete;
  TtmProgram& operator=(const TtmProgram&) = delete;

  // What the browser engine asks of the program for every page (certificates,
  // proxy credentials), and the page views of the program's browser windows
  // and the tool windows' page panels; set before Create (none: no page opens
  // in a window of the program).
  ItmWebPolicy& WebPolicy();
  void SetPageViews(std::unique_ptr<ItmEmbeddedPageViewFactory> AFactory);

  // The application data module's start. False when another instance runs: the
  // command line went to it and nothing else is made; also False when the
  // single-instance lock cannot be had (said to the user; Application().ExitCode()
  // is then 1).
  bool Create();
  // Runs the start-up sequence and hands the command line to the main form
  // (the first workbook window). False when the program ended during it.
  bool Start();
  // Whether the finish sequence has run.
  bool IsFinished() const;

  // Called once by the finish sequence, when the program ends: the entry ends
  // its event loop here.
  std::function<void()> OnEnd;

  // Valid after a successful Create (Application after any Create).
  TtmMainForm& MainForm() { return *mainForm_; }
  TtmProgramShellModules& Modules() { return *modules_; }
  TtmDMApplication& Application() { return *application_; }
  // The print forms of the workbook result window and the estimation analyzer.
  TtmWorkbookResultPrintForm& WorkbookResultPrint() { return *resultPrint_; }
  TtmAnalysisPrintForm& AnalysisPrint() { return *analysisPrint_; }

 private:
  struct Runtimes;
  std::unique_ptr<Runtimes> runtimes_;
  std::unique_ptr<TtmWebPolicy> webPolicy_;
  std::unique_ptr<ItmEmbeddedPageViewFactory> pageViews_;
  std::unique_ptr<TtmDMApplication> application_;
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<TtmWorkbookResultPrintForm> resultPrint_;
  std::unique_ptr<TtmWorkbookSheetPrint> sheetPrint_;
  std::unique_ptr<TtmAnalysisPrintForm> analysisPrint_;
  std::unique_ptr<TtmWorkbookWindowFactory> windows_;
  std::unique_ptr<TtmMainForm> mainForm_;
  QStringList arguments_;
};
