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
// Unless its arguments are wrong, it then starts the program again, updated or not.
// Exit codes: 0 installed (or nothing to install), 1 the installation did not take
// place (every file as before), 2 wrong arguments, 3 the program still ran after the
// wait (nothing touched).

#include "procguard.h"
#include "shell/update/core/mvUpdateInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

namespace {

void Say(const QString& ALine) {
  QTextStream err(stderr);
  err << "updater: " << ALine << Qt::endl;
}

bool IsRunExeByName(const QString& AExeName) {
  const QByteArray name = AExeName.toLocal8Bit();
  return IsRunExe(name.constData()) != 0;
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
  TmvUpdateInstaller installer(TmvUpdateFolders::ForProgram(programDir), productCode, exeFile);
  installer.IsRunning = IsRunExeByName;
  installer.SelfPath = QCoreApplication::applicationFilePath();
  const TmvUpdateInstaller::TResult result = installer.Run();
  for (const QString& line : installer.Log()) Say(line);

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
