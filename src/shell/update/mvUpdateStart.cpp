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
  const QString folder = QDir::toNativeSeparators(QDir::cleanPath(ACheck.Folders.ProgramDir));
  const QString updaterPath = ACheck.Folders.ProgramDir + QLatin1String(TmvUpdater::kUpdaterProgram);
  const QString text =
      QStringLiteral("The last update of %1 was interrupted and could not be finished: this user may not write the "
                     "program folder %2.\n")
          .arg(product, folder);
  // The updater's command finishes it where the updater is there to run; otherwise
  // the program's own start does, as a user who may write the folder.
  if (!QFileInfo(updaterPath).isExecutable())
    return text + QStringLiteral("To finish it, start %1 as a user who may write the folder %2.").arg(product, folder);
  const QString command = QStringList{Quoted(QDir::toNativeSeparators(updaterPath)), Quoted(product),
                                      Quoted(ACheck.ExeFile), Quoted(QStringLiteral("\\s")),
                                      Quoted(ACheck.ProductCode), Quoted(ACheck.ProductRegKey)}
                              .join(u' ');
  return text + QStringLiteral("To finish it, close %1 and run this command as a user who may write the folder "
                               "%2:\n%3")
                    .arg(product, folder, command);
}

QStringList CheckLastUpdate(const TmvLastUpdateCheck& ACheck) {
  QStringList texts;
  TmvUpdateInstaller installer(ACheck.Folders, ACheck.ProductCode, ACheck.ExeFile);
  if (ACheck.IsWritable) installer.IsWritable = ACheck.IsWritable;
  const TmvUpdateInstaller::TRecovery recovery = installer.RecoverAtStart();
  for (const QString& line : installer.Log()) TtmLog::Info(line, kStartSource);
  using TRecovery = TmvUpdateInstaller::TRecovery;
  const QString interrupted =
      recovery == TRecovery::SetAside
          ? InterruptedText(recovery, ACheck, installer.PutBackFiles(), installer.SetAsidePath())
          : InterruptedText(recovery, ACheck, installer.RecoveredFiles(), installer.RecoveryFailure());
  if (!interrupted.isEmpty()) {
    texts << interrupted;
    TtmPopup::Msg(interrupted, recovery == TRecovery::Completed ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
  }
  const QString path = mvUpdateOutcome::OutcomePath(ACheck.Folders, ACheck.ProductCode);
  TmvUpdateOutcome outcome;
  if (mvUpdateOutcome::Read(path, outcome)) {
    const QString text = mvUpdateOutcome::MessageText(outcome, ACheck.ProductName);
    TtmLog::Info(text, kStartSource);
    texts << text;
    // Told once.
    QFile::remove(path);
    TtmPopup::Msg(text, outcome.Kind == TmvUpdateOutcome::TKind::Installed ? TMsgDlgType::mtInformation
                                                                            : TMsgDlgType::mtWarning);
  } else if (QFile::exists(path)) {
    QFile::remove(path);
  }
  return texts;
}

}  // namespace mvUpdateStart
