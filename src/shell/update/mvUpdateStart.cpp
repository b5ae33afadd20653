#include "shell/update/mvUpdateStart.h"

#include "common/runtime/tmLog.h"
#include "shell/update/core/mvUpdateOutcome.h"
#include "shell/update/mvUpdater.h"
#include "ui/tmPopup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kStartSource = QStringLiteral("UpdateStart");

QString Quoted(const QString& AText) { return u'"' + AText + u'"'; }

QString ProgramFolderText(const TmvLastUpdateCheck& ACheck) {
  return QDir::toNativeSeparators(QDir::cleanPath(ACheck.Folders.ProgramDir));
}

// How a user who may write the program folder does what this start could not
// (AToDo: "To finish it", ...): the updater's command where the updater is there to
// run; otherwise the program's own start.
QString WriterText(const TmvLastUpdateCheck& ACheck, const QString& AToDo) {
  const QString product = ACheck.ProductName;
  const QString folder = ProgramFolderText(ACheck);
  const QString updaterPath = ACheck.Folders.ProgramDir + QLatin1String(TmvUpdater::kUpdaterProgram);
  if (!QFileInfo(updaterPath).isExecutable())
    return QStringLiteral("%1, start %2 as a user who may write the folder %3.").arg(AToDo, product, folder);
  const QString command = QStringList{Quoted(QDir::toNativeSeparators(updaterPath)), Quoted(product),
                                      Quoted(ACheck.ExeFile), Quoted(QStringLiteral("\\s")),
                                      Quoted(ACheck.ProductCode), Quoted(ACheck.ProductRegKey)}
                              .join(u' ');
  return QStringLiteral("%1, close %2 and run this command as a user who may write the folder %3:\n%4")
      .arg(AToDo, product, folder, command);
}

// Whether the updater's outcome names files it could not put back: its journal stayed
// for this start.
bool LeftFilesNotPutBack(const TmvUpdateOutcome& AOutcome) {
  return AOutcome.Kind != TmvUpdateOutcome::TKind::Installed && !AOutcome.NotPutBack.isEmpty();
}

// The one account of an installation that failed and could not put every file back
// (its journal is marked failed, or the updater's outcome AOutcome names files it
// could not put back), with the files as this start leaves them; empty for anything
// else.
QString FailedInstallationText(TmvUpdateInstaller::TRecovery ARecovery, const TmvUpdateInstaller& AInstaller,
                               const TmvUpdateOutcome* AOutcome, const TmvLastUpdateCheck& ACheck) {
  using TRecovery = TmvUpdateInstaller::TRecovery;
  if (!AInstaller.FoundFailedInstallation() && !AOutcome) return {};
  QStringList stillNew;
  QStringList putBack;
  switch (ARecovery) {
    case TRecovery::None:  // the journal is gone: its files were put back
    case TRecovery::RolledBack: putBack = AInstaller.PutBackFiles(); break;
    case TRecovery::Failed:
    case TRecovery::NotWritable:
      stillNew = AInstaller.NotPutBackFiles();
      putBack = AInstaller.PutBackFiles();
      break;
    default: return {};
  }
  // A recovery that failed on anything but a put-back is told in its own words.
  if (ARecovery == TRecovery::Failed && stillNew.isEmpty()) return {};
  const QString product = ACheck.ProductName;
  QString text;
  if (!AOutcome)
    text = QStringLiteral("The last update of %1 was not installed.\n").arg(product) +
           mvUpdateOutcome::FilesText(stillNew, putBack, product);
  else if (AOutcome->SetAside.isEmpty())
    text = mvUpdateOutcome::NotInstalledText(*AOutcome, product, stillNew, putBack);
  else
    text = mvUpdateOutcome::SetAsideText(product, AOutcome->SetAside, AOutcome->PutBack) + u'\n' +
           mvUpdateOutcome::NotInstalledText(*AOutcome, product, stillNew, putBack);
  if (stillNew.isEmpty()) return text;
  if (ARecovery != TRecovery::NotWritable) return text + u'\n' + mvUpdateOutcome::TryAgainText(product);
  return text + QStringLiteral("\nThis user may not write the program folder %1.\n").arg(ProgramFolderText(ACheck)) +
         WriterText(ACheck, QStringLiteral("To put them back"));
}

}  // namespace

namespace mvUpdateStart {

QString InterruptedText(TmvUpdateInstaller::TRecovery ARecovery, const TmvLastUpdateCheck& ACheck,
                        const QStringList& AFiles, const QString& AReason) {
  using TRecovery = TmvUpdateInstaller::TRecovery;
  const QString product = ACheck.ProductName;
  switch (ARecovery) {
    case TRecovery::None:
    case TRecovery::UpdaterAtWork: return {};
    case TRecovery::Completed:
      return QStringLiteral("The last update of %1 was interrupted after its files were in place; it has now been "
                            "completed.")
          .arg(product);
    case TRecovery::RolledBack: {
      QString text = QStringLiteral("The last update of %1 was interrupted and has been undone: every file of %1 is "
                                    "as it was before the update.")
                         .arg(product);
      if (!AFiles.isEmpty()) text += QStringLiteral("\nNot installed: ") + AFiles.join(QStringLiteral(", ")) + u'.';
      return text;
    }
    case TRecovery::SetAside:
      // AReason: where the journal went; AFiles: the files put back.
      return mvUpdateOutcome::SetAsideText(product, AReason, AFiles);
    case TRecovery::Failed: {
      // The updater would meet the same obstacle: no command is offered, the start
      // tries again.
      QString why = AReason.isEmpty() ? QStringLiteral("not every file of %1 could be put back").arg(product) : AReason;
      if (why.endsWith(u'.')) why.chop(1);
      return QStringLiteral("The last update of %1 was interrupted and could not be finished: %2.\n%1 tries again "
                            "at its next start.")
          .arg(product, why);
    }
    case TRecovery::NotWritable: break;
  }
  return QStringLiteral("The last update of %1 was interrupted and could not be finished: this user may not write the "
                        "program folder %2.\n")
             .arg(product, ProgramFolderText(ACheck)) +
         WriterText(ACheck, QStringLiteral("To finish it"));
}

QStringList CheckLastUpdate(const TmvLastUpdateCheck& ACheck) {
  TmvUpdateInstaller installer(ACheck.Folders, ACheck.ProductCode, ACheck.ExeFile);
  if (ACheck.IsWritable) installer.IsWritable = ACheck.IsWritable;
  installer.BeforePutBack = ACheck.BeforePutBack;
  const TmvUpdateInstaller::TRecovery recovery = installer.RecoverAtStart();
  for (const QString& line : installer.Log()) TtmLog::Info(line, kStartSource);
  const QString path = mvUpdateOutcome::OutcomePath(ACheck.Folders, ACheck.ProductCode);
  TmvUpdateOutcome outcome;
  const bool hasOutcome = mvUpdateOutcome::Read(path, outcome);
  // Told once (a file that is no outcome goes too).
  if (QFile::exists(path)) QFile::remove(path);

  using TRecovery = TmvUpdateInstaller::TRecovery;
  const bool outcomeLeftFiles = hasOutcome && LeftFilesNotPutBack(outcome);
  QStringList parts;
  const QString failed = FailedInstallationText(recovery, installer, outcomeLeftFiles ? &outcome : nullptr, ACheck);
  if (!failed.isEmpty()) {
    parts << failed;
  } else {
    parts << (recovery == TRecovery::SetAside
                  ? InterruptedText(recovery, ACheck, installer.PutBackFiles(), installer.SetAsidePath())
                  : InterruptedText(recovery, ACheck, installer.RecoveredFiles(), installer.RecoveryFailure()));
  }
  // The updater's outcome in its own words, unless it was told above.
  if (hasOutcome && (failed.isEmpty() || !outcomeLeftFiles))
    parts << mvUpdateOutcome::MessageText(outcome, ACheck.ProductName);
  parts.removeAll(QString());
  const QString text = parts.join(u'\n');
  if (text.isEmpty()) return {};
  const bool information = failed.isEmpty() &&
                           (recovery == TRecovery::None || recovery == TRecovery::UpdaterAtWork ||
                            recovery == TRecovery::Completed) &&
                           (!hasOutcome || outcome.Kind == TmvUpdateOutcome::TKind::Installed);
  TtmLog::Info(text, kStartSource);
  TtmPopup::Msg(text, information ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
  return {text};
}

}  // namespace mvUpdateStart
