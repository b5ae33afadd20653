#pragma once

// What the updater program did, kept for the program's next start (Qt Core only).
// The updater writes it into the user's "updates" folder (D + "updates/updater" +
// code + ".outcome", beside the download folder, so that removing the downloads
// leaves it); the program reads it when it starts, tells the user what was and was
// not installed, and removes it.
//
// The file: the line "tallymar-update-outcome 1", then lines of a key, a tab and a
// value: "result" (installed, still-running, refused, failed), "title" (the release),
// "reason", and one "installed" or "not-installed" line a file; "set-aside" (where a
// journal that could not be read was set aside) and one "put-back" line a file put
// back from its backup then; one "not-put-back" line a file that a failed run could
// not put back, so that it still holds the update's file (its journal stays for the
// next start). An outcome of a run that installed nothing but set a journal aside has
// no "result" line.

#include "shell/update/core/mvUpdateFolders.h"

#include <QString>
#include <QStringList>

struct TmvUpdateOutcome {
  enum class TKind { None, Installed, StillRunning, Refused, Failed };
  TKind Kind = TKind::None;
  QString Title;
  QStringList Installed;     // file names
  QStringList NotInstalled;  // file names
  QString Reason;
  QString SetAside;          // path of a journal set aside before the run
  QStringList PutBack;       // file names
  QStringList NotPutBack;    // file names

  bool operator==(const TmvUpdateOutcome&) const = default;
};

namespace mvUpdateOutcome {

QString OutcomePath(const TmvUpdateFolders& AFolders, const QString& AProductCode);
bool Write(const QString& APath, const TmvUpdateOutcome& AOutcome);
// False (AOutcome untouched) when the file is missing or is no outcome.
bool Read(const QString& APath, TmvUpdateOutcome& AOutcome);

// What the program tells the user: for an installed update
//   The update "<title>" of <product> was installed: <files>.
// for one that was not
//   The update "<title>" of <product> was not installed: <reason>
//   Not installed: <files>.
//   Every file of <product> is as it was before the update.
// (without a title: "The update of <product> ..."; without files, no file line), and
// where files could not be put back, FilesText's lines for them and
//   <product> tries again to put them back at its next start.
// A journal set aside before the run is told first, in SetAsideText's sentence on a
// line of its own.
QString MessageText(const TmvUpdateOutcome& AOutcome, const QString& AProductName);

// The files of an update that was not installed, as they are now: AStillNew could not
// be put back and still hold the update's files, APutBack were put back by this start.
//   Put back at this start: <files>.              (when there are such)
//   Every file of <product> is as it was before the update.
// or, with files still new,
//   Still new, as they could not be put back: <files>.
//   Every other file of <product> is as it was before the update.
QString FilesText(const QStringList& AStillNew, const QStringList& APutBack, const QString& AProductName);
// The outcome of an update that was not installed, with its files as they are now
// (FilesText): the first line of MessageText, "Not installed:" with the files that are
// not still new, then FilesText.
QString NotInstalledText(const TmvUpdateOutcome& AOutcome, const QString& AProductName,
                         const QStringList& AStillNew, const QStringList& APutBack);
// "<product> tries again to put them back at its next start."
QString TryAgainText(const QString& AProductName);

// The one sentence told of a journal that could not be read and was set aside:
//   The journal of an earlier update of <product> could not be read; it has been set
//   aside as "<path>", and the files of <product> were left as they were.
// where targets missing beside their backups were put back, in place of "and the files":
//   the missing file a has been put back from its backup, and the other files
//   (several: "the missing files a, b have been put back from their backups, ...").
QString SetAsideText(const QString& AProductName, const QString& APath, const QStringList& APutBack);

}  // namespace mvUpdateOutcome
