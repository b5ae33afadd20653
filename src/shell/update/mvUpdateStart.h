#pragma once

// What the program does about its last update when it starts:
//   1. an installation interrupted in the program folder (the updater's journal) is
//      finished or rolled back, unless an updater of this installation holds its lock
//      (it is at work); a journal that cannot be read is set aside (said in one
//      sentence, once); where this user may not write the program folder, the user is
//      told that the last update was interrupted and how to finish it (the updater's
//      command line, run by a user who may write the folder once the program is
//      closed); where a file cannot be put back, what failed (the next start tries
//      again);
//   2. the outcome the updater program left for this start (mvUpdateOutcome.h) is
//      told, what was and what was not installed, and removed.
// An installation that failed and could not put every file back (its journal is
// marked failed, or the outcome names such files) is told as one that was not
// installed, never as an interrupted one, with its files as this start leaves them:
// those put back now, those still new (and that the next start tries again, or, where
// this user may not write the folder, how to put them back), every other file as
// before the update.
// All of it goes to the user in one box (information for a finished or installed
// update, a warning otherwise).

#include "shell/update/core/mvUpdateInstall.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TmvLastUpdateCheck {
  TmvUpdateFolders Folders;
  QString ProductCode;
  QString ProductName;
  QString ExeFile;
  QString ProductRegKey;
  // Whether this user may make files in a folder (mvUpdateFolders::CanMakeFilesIn
  // unless a test puts another in place).
  std::function<bool(const QString& AFolder)> IsWritable;
  // Asked before a target is put back (TmvUpdateInstaller::BeforePutBack). Tests only.
  std::function<bool(const QString& ATarget)> BeforePutBack;
};

namespace mvUpdateStart {

// What the user is told (also shown in its box): one text, or none.
QStringList CheckLastUpdate(const TmvLastUpdateCheck& ACheck);

// The texts of an interrupted installation the start found (empty for None and
// UpdaterAtWork). AFiles: the files it would have installed (SetAside: the files put
// back); AReason: why it could not be finished here (SetAside: where the journal went).
QString InterruptedText(TmvUpdateInstaller::TRecovery ARecovery, const TmvLastUpdateCheck& ACheck,
                        const QStringList& AFiles, const QString& AReason);

}  // namespace mvUpdateStart
