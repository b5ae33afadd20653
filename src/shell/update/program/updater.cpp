// The updater program: installs a release the program downloaded, while the program
// is closed, and starts the program again. The program starts it beside itself with
// five arguments, in this order:
//   1. the product name ("Tallymar"),
//   2. the program's executable name ("tallymar"),
//   3. the program's switch for the updater ("\s": quiet; this updater never shows a
//      window, so it is taken and not used further),
//   4. the product code ("TY"),
//   5. the product's registry key ("Software\Mavrel\Tallymar"; not needed here: the
//      updater finds the program in its own folder).
// The program folder is the updater's own folder; the downloads lie in the user's
// application-data folder (below TALLYMAR_HOME when that is set). How the
// installation goes is told in shell/update/core/mvUpdateInstall.h.
//
// The wait counts only processes that may be this installation
// (tmplatform::CountInstallationProcesses on the program beside the updater): other
// installations and builds of the same name do not hold it up.
//
// Unless its arguments are wrong, it writes its outcome where the program reads it at
// its next start (mvUpdateOutcome.h) and starts the program again, updated or not.
// Exit codes: 0 installed (or nothing to install), 1 the installation did not take
// place (every file as before), 2 wrong arguments, 3 the program still ran after the
// wait (nothing touched).
//
// For the tests of interrupted installations the environment variable
// TALLYMAR_UPDATER_EXIT_AFTER_STEP=N ends the updater at once (exit code 70, nothing
// cleaned up) after the installation's step N (TmvUpdateInstaller::AfterStep); for the
// tests of failed ones TALLYMAR_UPDATER_FAIL_PUT_BACK=<name>,<name>... makes a rollback
// fail to put back the targets of those file names (TmvUpdateInstaller::BeforePutBack).

#include "platform/tmShell.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "shell/update/core/mvUpdateOutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <unistd.h>

namespace {

void Say(const QString& ALine) {
  QTextStream err(stderr);
  err << "updater: " << ALine << Qt::endl;
}


}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 5) {
    Say(QStringLiteral("usage: updater PRODUCT_NAME EXE_FILE EXE_PARAMETER PRODUCT_CODE PRODUCT_REG_KEY"));
    return 2;
  }
  const QString exeFile = args[1];
  const QString productCode = args[3];
  // Both name files: only plain names are taken.
  static const QRegularExpression kCode(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
  if (!mvUpdateFolders::IsPlainFileName(exeFile) || !kCode.match(productCode).hasMatch()) {
    Say(QStringLiteral("the program name \"%1\" or the product code \"%2\" is not taken").arg(exeFile, productCode));
    return 2;
  }

  const QString programDir = QCoreApplication::applicationDirPath();
  const TmvUpdateFolders folders = TmvUpdateFolders::ForProgram(programDir);
  TmvUpdateInstaller installer(folders, productCode, exeFile);
  const QString programPath = QDir(programDir).filePath(exeFile);
  installer.IsRunning = [programPath](const QString&) {
    return tmplatform::CountInstallationProcesses(programPath) > 0;
  };
  installer.SelfPath = QCoreApplication::applicationFilePath();
  bool stepOk = false;
  const int exitAfterStep = qEnvironmentVariableIntValue("TALLYMAR_UPDATER_EXIT_AFTER_STEP", &stepOk);
  if (stepOk && exitAfterStep > 0)
    installer.AfterStep = [exitAfterStep](int AStep) {
      if (AStep == exitAfterStep) ::_exit(70);
    };
  const QStringList failPutBack =
      qEnvironmentVariable("TALLYMAR_UPDATER_FAIL_PUT_BACK").split(u',', Qt::SkipEmptyParts);
  if (!failPutBack.isEmpty())
    installer.BeforePutBack = [failPutBack](const QString& ATarget) {
      return !failPutBack.contains(QFileInfo(ATarget).fileName());
    };
  const TmvUpdateInstaller::TResult result = installer.Run();
  for (const QString& line : installer.Log()) Say(line);
  // The outcome outlives the download folder: the program tells it at its next start
  // (also when there was nothing to install but a journal that could not be read was
  // set aside).
  if (installer.Outcome().Kind != TmvUpdateOutcome::TKind::None || !installer.Outcome().SetAside.isEmpty()) {
    const QString outcome = mvUpdateOutcome::OutcomePath(folders, productCode);
    QDir().mkpath(QFileInfo(outcome).absolutePath());
    if (!mvUpdateOutcome::Write(outcome, installer.Outcome()))
      Say(QStringLiteral("The outcome cannot be written to %1.").arg(outcome));
  }

  // The program comes back, updated or as it was (where it still runs, the start
  // hands over to the running one).
  const QString program = QDir(programDir).filePath(exeFile);
  if (!QProcess::startDetached(program, {}, programDir)) Say(QStringLiteral("%1 cannot be started.").arg(program));
  switch (result) {
    case TmvUpdateInstaller::TResult::Installed:
    case TmvUpdateInstaller::TResult::NothingToInstall: return 0;
    case TmvUpdateInstaller::TResult::StillRunning: return 3;
    default: return 1;
  }
}
