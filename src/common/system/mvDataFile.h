#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TtmSQLConnection;  // the storage layer's database connection; only passed through

// Progress of a file creation; the handler may set Abort to stop it.
using TmvProgressEvent = std::function<void(QObject* Sender, int Max, int Count, bool& Abort)>;
using TmvNotifyEvent = std::function<void(QObject* Sender)>;
using TmvNotifyTextEvent = std::function<void(QObject* Sender, const QString& AText)>;

// The base of the maker's data files (port table, ECA polygons): the file name
// and the order of the operations every data file offers. It loads nothing
// itself; subclasses implement the abstract operations. Owned by its Qt parent.
class TmvDataFile : public QObject {
 public:
  explicit TmvDataFile(QObject* AOwner = nullptr);
  ~TmvDataFile() override;

  const QString& FileName() const { return FFileName; }
  // Stores a name that differs from the current one (exact, case-sensitive
  // comparison) and unloads the data; the same name changes nothing.
  void SetFileName(const QString& AFileName);

  // Builds the data file AFileName from the database behind DBConnection,
  // replacing an existing file when Overwrite is set.
  virtual bool CreateFile(TtmSQLConnection* DBConnection, const QString& AFileName,
                          bool Overwrite) = 0;
  // Loads the file; AAES256Encrypt says that its body is AES-256-enciphered.
  virtual bool LoadFromFile(const QString& AFileName, bool AAES256Encrypt) = 0;
  // LoadFromFile(FileName, False). When that fails the data is unloaded, so a
  // file that failed to load never leaves part of its data behind. Returns the
  // load's result.
  bool Load();
  // Releases the loaded data.
  virtual void UnLoad() = 0;

  // Raised by subclasses after a successful load.
  TmvNotifyEvent OnLoaded;
  TmvProgressEvent OnCreateFileProgress;
  TmvNotifyEvent OnCreateFileCompleted;
  TmvNotifyTextEvent OnCreateStatus;
  TmvNotifyEvent OnCreateCanceled;

 private:
  QString FFileName;
};
