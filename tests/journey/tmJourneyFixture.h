#pragma once

// The stage of every journey: a fresh run home of its own (settings, files and
// the desktop's data folders below one temporary folder), the development
// service double on 127.0.0.1 with its certificate trusted through the home's
// settings and the home's web site pointing at it, as scripts/run prepares
// them, and the program assembled by the
// entry's own assembly (TtmProgram), with the real dialogs and boxes, on a
// desktop that opens no document or link itself (TJourneyDesktop). The
// journey's script runs on a thread of its own and drives the program through
// the driver; the GUI thread runs the program's event loops meanwhile.

#include "tmJourneyDriver.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <thread>

class ItmEmbeddedPageViewFactory;
class TtmProgram;

namespace tmtest {
class FakePageViewFactory;
}

namespace tmservicedouble {
class TServiceDouble;
}

namespace tmjourney {

// The double on 127.0.0.1, serving on a thread of its own, with its vessel store
// in a file (so that it survives a restart).
class TRunningDouble {
 public:
  // APort 0: one the system picks. AStoreFile: the vessel store. AReleaseFolder: the
  // release its update check offers, at the build (none when empty).
  TRunningDouble(const QString& ACertFile, const QString& AKeyFile, int APort, const QString& AStoreFile,
                 const QString& AReleaseFolder = {}, int AReleaseBuild = 3219);
  ~TRunningDouble();
  int Port() const { return FPort; }
  tmservicedouble::TServiceDouble& Service() { return *FService; }
  const QString& Error() const { return FError; }

 private:
  std::unique_ptr<tmservicedouble::TServiceDouble> FService;
  std::thread FThread;
  int FPort = 0;
  QString FError;
};

class JourneyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The home of a user who has been here before: the agreement accepted, the
  // workbook file type registered and the personal information given, so
  // that no first-start box stands between the start and the sign-in.
  void ReturningUser();
  // Stops the double / starts it again on the same port.
  void StopDouble();
  void StartDouble();
  // The running double (its vessel store, for what a journey finds there before
  // the start).
  tmservicedouble::TServiceDouble& ServiceDouble() { return FDouble->Service(); }
  // Stores ACount vessels of the user at the double: "VESSEL 1" to "VESSEL <ACount>",
  // DWT 30,000 plus the number, a remark each, in the root folder. Answers the id of
  // the last (the ids count on from the first).
  int StoreNumberedVessels(const QString& AUserID, int ACount);
  // The program while Run runs (read it on the GUI thread only, through OnGui).
  TtmProgram* Program() const { return FProgram; }
  // The double's update check offers the files of the folder at the build from now
  // on, and serves them (as its --release and --release-build do).
  void ServeRelease(const QString& AFolder, int ABuild = 3219);

  // The page views the program's browser windows get (none: no page opens in a
  // window of the program, as in a build without a browser engine); made by Run
  // for each run.
  std::function<std::unique_ptr<ItmEmbeddedPageViewFactory>()> MakePageViews;
  // The program folder in which the start looks after the last update (its journal,
  // backups and lock); the build's own folder when empty.
  QString ProgramFolder;

  // Runs the program as its entry does, with AArguments after the program path,
  // and the script beside it. Returns once the script ended; the program is
  // then ended if it still runs. ProgramEnded() says whether it ended by itself
  // before that.
  void Run(const std::function<void(TDriver&)>& AScript, const QStringList& AArguments = {});
  bool ProgramEnded() const { return FProgramEnded; }
  // The signs-in of a journey: an id and a password typed into the sign-in
  // dialog, then Sign In. False when the dialog did not show.
  static bool SignIn(TDriver& ADriver, const QString& AUserID = QStringLiteral("hana@charterer.example"),
                     const QString& APassword = QStringLiteral("Passage-2026"));
  // A voyage typed into the active sheet: Rotterdam to Santos, ten idle days
  // in Rotterdam, one cargo of 10,000 t at 20. False when a cell was missing.
  static bool EnterOneCargoVoyage(TDriver& ADriver);
  // Singapore and Rotterdam typed into the active sheet, then Get Distance (F9)
  // until the second leg shows its distance. False when a cell was missing or no
  // distance came within a minute.
  static bool EnterVoyageWithLegs(TDriver& ADriver);
  // Page views in which every page loads at once (status 200), titled as the
  // double titles its path (for MakePageViews).
  static std::unique_ptr<tmtest::FakePageViewFactory> InstantPageViews();
  // The workbook file of that name (with ".tmd3") below the folder, or empty.
  static QString FindWorkbook(const QString& AFolder, const QString& AName);

  QString HomePath() const { return FHome->path(); }
  // The folder below which each journey makes its runtime folder (the program's
  // lock and hand-over socket): TM_JOURNEY_RUNTIME_ROOT where a desktop run was
  // given one, else /tmp. Short whatever the temporary folder is called: a local
  // socket's path holds at most 107 bytes.
  static QString RuntimeRoot();
  // A folder for the journey's workbooks.
  QString DocumentsPath() const;

 private:
  std::unique_ptr<QTemporaryDir> FHome;
  std::unique_ptr<QTemporaryDir> FRuntime;
  QString FCertFile;
  QString FKeyFile;
  int FPort = 0;
  std::unique_ptr<TRunningDouble> FDouble;
  TtmProgram* FProgram = nullptr;
  QString FReleaseFolder;
  int FReleaseBuild = 3219;
  bool FProgramEnded = false;
};

}  // namespace tmjourney
