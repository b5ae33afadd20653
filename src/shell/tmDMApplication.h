#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class TtmSingleInstance;
class TtmSystemModel;
class TtmSystemService;

// The application data module: the first object of the program. It gathers the
// system information, switches the log off, keeps one running instance per user
// and home, records the build and installation folder in the registry, hands the
// command line to the running instance and owns the finish sequence through
// which every orderly end of the program passes. It knows the main form only
// through OnStart and OnFinish.
class TtmDMApplication : public QObject {
  Q_OBJECT
 public:
  // arguments: the whole command line, the program path first.
  explicit TtmDMApplication(const QStringList& arguments, QObject* parent = nullptr);
  ~TtmDMApplication() override;

  // The start sequence. False when another instance runs: the command line has
  // then been handed to it and the caller ends the process with ExitCode (0). Also
  // False when the single-instance lock cannot be taken at all: the reason has been
  // shown and ExitCode is 1.
  bool DataModuleCreate();
  int ExitCode() const { return exitCode_; }

  // Fires OnStart, then hands this process's command line to its own receiver.
  void Start();
  // The finish sequence: OnFinish (errors kept inside), the lock released, the
  // application asked to end through OnEndLoop. IsFinished tells the entry not
  // to start its loop.
  void Finish();
  bool IsFinished() const { return finished_; }

  // A second instance sends the arguments to the running one; the first hands
  // them to its own receiver, and only while it listens (so not after a failed
  // start-up). True when a receiver took them.
  bool SendCommandLine();
  // Writes "ProductBuild" and then "InstallDir"; the result of the last write.
  bool SaveInstallInfo();

  TtmSystemModel* SystemModel() const { return systemModel_; }
  TtmSingleInstance* Instance() const { return instance_; }
  QString ApplicationTitle() const;

  std::function<void()> OnStart;
  std::function<void()> OnFinish;
  // Ends the event loop. Only the entry, which owns that loop, sets it:
  // QCoreApplication::exit marks the thread as quitting for good when no loop
  // runs yet, so every later modal loop of the process would return at once.
  std::function<void()> OnEndLoop;

 private:
  QStringList arguments_;
  TtmSystemService* systemService_ = nullptr;
  TtmSystemModel* systemModel_ = nullptr;
  TtmSingleInstance* instance_ = nullptr;
  bool finished_ = false;
  int exitCode_ = 0;
};
