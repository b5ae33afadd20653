#pragma once

#include "tmRegistryIni.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sys/types.h>

struct stat;

// One hive file of the registry as this process keeps it: the values last read from
// the file with the changes made since, shared by every registry accessor of the
// process on that file (a change made through one is seen by the others at once).
//
// The program reads the file itself, through one open that takes only a regular
// file (tmRegularFile.h) and looks at it through its descriptor, and hands the bytes
// to the INI reader (tmRegistryIni.h): nothing stands between the look and the read.
// A FIFO, socket or device in the file's place holds no values: it is removed, and
// the hive reads as empty and is written anew at the next flush. A folder (or a file
// that cannot be opened) stays as it is: the hive then cannot be kept, reads as
// empty, writes nothing and says why (Problem).
//
// Refresh reads the file again when it changed since it was last read or written
// (another process wrote it); the changes made here are laid over what it reads.
// Flush, under the lock file "<hive>.lock" (tmLockFile.h, as QSettings locks it),
// reads the file again when it changed, lays the changes over it and puts the whole
// in the file's place by one rename, owner-only (0600).
namespace tmplatform {

class TmvHive {
 public:
  // The hive of the file, shared by the whole process.
  static std::shared_ptr<TmvHive> Of(const QString& AFile);

  const QString& File() const { return FFile; }

  void Refresh();
  // True when nothing is left to write; False (the changes kept for the next flush)
  // when the file cannot be read or written.
  bool Flush();
  // Why the file cannot be read, or could not be written at the last flush; or why
  // it could not be written now (its folder, or the file itself, is not writable for
  // this user). Empty when the hive can be kept.
  QString Problem();

  // Keys are "/"-separated names, as QSettings keys them.
  QStringList ChildGroups(const QString& AGroup) const;
  QStringList ChildKeys(const QString& AGroup) const;
  std::optional<QString> Value(const QString& AKey) const;
  void SetValue(const QString& AKey, const QString& AValue);
  // Removes the key and every key below it.
  void Remove(const QString& AKey);

  explicit TmvHive(QString AFile) : FFile(std::move(AFile)) {}

 private:
  // What identifies the file's content on disk without reading it.
  struct TStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    qint64 Modified = 0;  // nanoseconds
    qint64 Changed = 0;   // nanoseconds
    bool operator==(const TStamp&) const = default;
  };
  static TStamp StampOf(const QString& AFile);
  static TStamp StampFrom(const struct stat& AInfo);
  // With the mutex held.
  void Load();
  void Apply(const QString& AKey, const std::optional<QString>& AValue);
  QString WriteProblem() const;

  const QString FFile;
  mutable std::mutex FMutex;
  bool FLoaded = false;
  TStamp FStamp;
  tmRegistryIni::TValues FValues;
  // The changes not yet written, in order; no value removes the key and its keys.
  std::vector<std::pair<QString, std::optional<QString>>> FChanges;
  QString FReadProblem;
  QString FWriteProblem;
};

}  // namespace tmplatform
