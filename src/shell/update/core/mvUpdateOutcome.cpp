/*
 * Keeps the result of an update run as a small text file and turns it into sentences for the user.
 * Write and Read mirror each other: a fixed first line, then one key, a tab and a value on each
 * line, so a key added to one needs its counterpart in the other. The text functions build on one
 * another: MessageText puts the set-aside notice before UpdateText, which goes through
 * NotInstalledText and FilesText unless the update was installed. They share no state; what they
 * need comes in as arguments.
 */
#include "shell/update/core/mvUpdateOutcome.h"

#include "platform/tmRegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Read compares the whole first line with this, so changing it makes outcome files already on disk
// unreadable.
constexpr char kHeader[] = "tallymar-update-outcome 1";

struct TKindName {
  TmvUpdateOutcome::TKind Kind;
  const char* Name;
};
// Used in both directions, by Write and by Read. None has no word here, so an outcome of that kind
// is saved without a result line.
constexpr TKindName kKinds[] = {
    {TmvUpdateOutcome::TKind::Installed, "installed"},
    {TmvUpdateOutcome::TKind::StillRunning, "still-running"},
    {TmvUpdateOutcome::TKind::Refused, "refused"},
    {TmvUpdateOutcome::TKind::Failed, "failed"},
};

// A value stays on its line.
QString OneLine(QString AText) {
  // A line break inside a value would end its line early, and Read would drop the rest or take it
  // for another key. "disk\r\nfull" becomes "disk  full", with two spaces. Tabs may stay, as Read
  // splits at the first one only.
  AText.replace(u'\n', u' ').replace(u'\r', u' ');
  return AText;
}

}  // namespace

namespace mvUpdateOutcome {

// Declared ahead because MessageText calls it before its definition.
QString UpdateText(const TmvUpdateOutcome& AOutcome, const QString& AProductName);

// "The update "<title>" of <product>", or without a title "The update of <product>".
QString UpdateTitle(const TmvUpdateOutcome& AOutcome, const QString& AProductName) {
  // Both values go in with one arg call, so a "%2" inside a title is not replaced by the product
  // name.
  return AOutcome.Title.isEmpty() ? QStringLiteral("The update of %1").arg(AProductName)
                                  : QStringLiteral("The update \"%1\" of %2").arg(AOutcome.Title, AProductName);
}

QString OutcomePath(const TmvUpdateFolders& AFolders, const QString& AProductCode) {
  // MyDocDir is joined without a separator, so it must end with one: "/home/u/" and code "7" give
  // "/home/u/updates/updater7.outcome".
  return AFolders.MyDocDir + QStringLiteral("updates/updater") + AProductCode + QStringLiteral(".outcome");
}

bool Write(const QString& APath, const TmvUpdateOutcome& AOutcome) {
  QString text = QLatin1String(kHeader) + u'\n';
  for (const TKindName& kind : kKinds)
    if (kind.Kind == AOutcome.Kind) text += QStringLiteral("result\t") + QLatin1String(kind.Name) + u'\n';
  if (!AOutcome.Title.isEmpty()) text += QStringLiteral("title\t") + OneLine(AOutcome.Title) + u'\n';
  if (!AOutcome.Reason.isEmpty()) text += QStringLiteral("reason\t") + OneLine(AOutcome.Reason) + u'\n';
  for (const QString& name : AOutcome.Installed) text += QStringLiteral("installed\t") + OneLine(name) + u'\n';
  for (const QString& name : AOutcome.NotInstalled) text += QStringLiteral("not-installed\t") + OneLine(name) + u'\n';
  if (!AOutcome.SetAside.isEmpty()) text += QStringLiteral("set-aside\t") + OneLine(AOutcome.SetAside) + u'\n';
  for (const QString& name : AOutcome.PutBack) text += QStringLiteral("put-back\t") + OneLine(name) + u'\n';
  for (const QString& name : AOutcome.NotPutBack) text += QStringLiteral("not-put-back\t") + OneLine(name) + u'\n';
  // QSaveFile replaces the target only in commit, so an earlier outcome survives a failed write.
  // The result of write needs no check of its own, since commit returns False after a write error.
  QSaveFile file(APath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

// Fills a local outcome and assigns it at the very end, so AOutcome is unchanged whenever this
// returns False.
bool Read(const QString& APath, TmvUpdateOutcome& AOutcome) {
  QFile file(APath);
  // An outcome is a few lines; anything larger (or no regular file) is no outcome of ours.
  if (!tmplatform::OpenRegularFile(file) || file.size() > 1024 * 1024) return false;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  if (lines.value(0) != QLatin1String(kHeader)) return false;
  TmvUpdateOutcome outcome;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype tab = lines[i].indexOf(u'\t');
    // Also skips the empty last piece that the final line break leaves after the split.
    if (tab < 0) continue;
    const QString key = lines[i].left(tab);
    const QString value = lines[i].mid(tab + 1);
    if (key == QLatin1String("result")) {
      // An unknown word leaves the kind as it was, and unknown keys are ignored as well. When a
      // single-value key is repeated the last line wins, while list keys collect every line.
      for (const TKindName& kind : kKinds)
        if (value == QLatin1String(kind.Name)) outcome.Kind = kind.Kind;
    } else if (key == QLatin1String("title")) {
      outcome.Title = value;
    } else if (key == QLatin1String("reason")) {
      outcome.Reason = value;
    } else if (key == QLatin1String("installed")) {
      outcome.Installed << value;
    } else if (key == QLatin1String("not-installed")) {
      outcome.NotInstalled << value;
    } else if (key == QLatin1String("set-aside")) {
      outcome.SetAside = value;
    } else if (key == QLatin1String("put-back")) {
      outcome.PutBack << value;
    } else if (key == QLatin1String("not-put-back")) {
      outcome.NotPutBack << value;
    }
  }
  // A journal set aside is worth reporting without a result, so either one is enough.
  if (outcome.Kind == TmvUpdateOutcome::TKind::None && outcome.SetAside.isEmpty()) return false;
  AOutcome = outcome;
  return true;
}

QString SetAsideText(const QString& AProductName, const QString& APath, const QStringList& APutBack) {
  QString text = QStringLiteral("The journal of an earlier update of %1 could not be read; it has been set aside as "
                                "\"%2\", ")
                     .arg(AProductName, QDir::toNativeSeparators(APath));
  // Each branch ends where the closing words " of <product> were left as they were." can follow,
  // so a new branch must end with the files as its subject.
  if (APutBack.size() == 1)
    text += QStringLiteral("the missing file %1 has been put back from its backup, and the other files").arg(APutBack[0]);
  else if (!APutBack.isEmpty())
    text += QStringLiteral("the missing files %1 have been put back from their backups, and the other files")
                .arg(APutBack.join(QStringLiteral(", ")));
  else
    text += QStringLiteral("and the files");
  return text + QStringLiteral(" of %1 were left as they were.").arg(AProductName);
}

QString MessageText(const TmvUpdateOutcome& AOutcome, const QString& AProductName) {
  const QString setAside = AOutcome.SetAside.isEmpty()
                               ? QString()
                               : SetAsideText(AProductName, AOutcome.SetAside, AOutcome.PutBack);
  // Empty when there is neither a result nor a journal set aside.
  if (AOutcome.Kind == TmvUpdateOutcome::TKind::None) return setAside;
  const QString prefix = setAside.isEmpty() ? QString() : setAside + u'\n';
  return prefix + UpdateText(AOutcome, AProductName);
}

// Files still new take precedence: APutBack is then not mentioned, and only the other files are
// said to be as before.
QString FilesText(const QStringList& AStillNew, const QStringList& APutBack, const QString& AProductName) {
  if (!AStillNew.isEmpty())
    return QStringLiteral("Still new, as they could not be put back: %1.\nEvery other file of %2 is as it was before "
                          "the update.")
        .arg(AStillNew.join(QStringLiteral(", ")), AProductName);
  QString text;
  if (!APutBack.isEmpty()) text = QStringLiteral("Put back at this start: %1.\n").arg(APutBack.join(QStringLiteral(", ")));
  return text + QStringLiteral("Every file of %1 is as it was before the update.").arg(AProductName);
}

QString TryAgainText(const QString& AProductName) {
  return QStringLiteral("%1 tries again to put them back at its next start.").arg(AProductName);
}

QString NotInstalledText(const TmvUpdateOutcome& AOutcome, const QString& AProductName, const QStringList& AStillNew,
                         const QStringList& APutBack) {
  QString text = UpdateTitle(AOutcome, AProductName) + QStringLiteral(" was not installed");
  // The reason goes in as it stands and no full stop is added, so it has to bring its own.
  text += AOutcome.Reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + AOutcome.Reason;
  QStringList notInstalled = AOutcome.NotInstalled;
  // A file that could not be put back still holds the update's version, so it is not listed as not
  // installed too. With NotInstalled a, b and AStillNew b, the text says "Not installed: a." and
  // names b as still new.
  for (const QString& name : AStillNew) notInstalled.removeAll(name);
  if (!notInstalled.isEmpty())
    text += QStringLiteral("\nNot installed: ") + notInstalled.join(QStringLiteral(", ")) + QStringLiteral(".");
  return text + u'\n' + FilesText(AStillNew, APutBack, AProductName);
}

QString UpdateText(const TmvUpdateOutcome& AOutcome, const QString& AProductName) {
  if (AOutcome.Kind != TmvUpdateOutcome::TKind::Installed) {
    // The empty list keeps the "Put back at this start" line out of this text.
    const QString text = NotInstalledText(AOutcome, AProductName, AOutcome.NotPutBack, {});
    return AOutcome.NotPutBack.isEmpty() ? text : text + u'\n' + TryAgainText(AProductName);
  }
  const QString update = UpdateTitle(AOutcome, AProductName);
  if (AOutcome.Installed.isEmpty()) return update + QStringLiteral(" was installed.");
  return update + QStringLiteral(" was installed: ") + AOutcome.Installed.join(QStringLiteral(", ")) +
         QStringLiteral(".");
}

}  // namespace mvUpdateOutcome
