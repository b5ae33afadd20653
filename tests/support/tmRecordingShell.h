#pragma once

#include "platform/tmMailHandOff.h"
#include "platform/tmShell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace tmtest {

// A shell backend that launches nothing: it records every request and answers
// as told. It is in place for its own lifetime.
class RecordingShell : public tmplatform::TmvShellBackend {
 public:
  struct Start {
    QString Program;
    QStringList Arguments;
  };

  RecordingShell() : previous_(SetCurrent(this)) {}
  ~RecordingShell() override { SetCurrent(previous_); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  bool OpenUrl(const QUrl& url) override {
    OpenedUrls << url;
    return OpenUrlAnswer;
  }
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    Starts << Start{program, arguments};
    return StartAnswer;
  }
  // The mail helpers: xdg-open is the desktop's handler of links, so a link it is
  // started with counts among the opened ones and answers as OpenUrl does; any other
  // helper counts among the started programs. A helper that starts answers with
  // HelperStatus in its status file at once (none while it is negative).
  bool StartMailHelper(const QString& program, const QStringList& arguments, const QString& statusFile,
                       qint64* pid) override {
    if (pid) *pid = 0;
    bool started = false;
    if (program == QLatin1String("xdg-open")) {
      OpenedUrls << QUrl(arguments.value(0));
      started = OpenUrlAnswer;
    } else {
      Starts << Start{program, arguments};
      started = StartAnswer;
    }
    if (started && HelperStatus >= 0) {
      QFile status(statusFile);
      if (status.open(QIODevice::WriteOnly)) status.write(QByteArray::number(HelperStatus) + '\n');
    }
    return started;
  }
  bool MoveToTrash(const QString& path) override {
    Trashed << path;
    return TrashAnswer;
  }
  bool ConfirmDelete(const QString& path, bool useRecycleBin) override {
    Confirmations << (useRecycleBin ? QStringLiteral("trash ") : QStringLiteral("delete ")) + path;
    return ConfirmAnswer;
  }

  // A desktop on which no mail program takes a mail: no mail helper starts
  // (ALateAnswer false: the command is told at once), or one starts and answers 3
  // (told when it answers, on the event loop).
  void NoMailProgram(bool ALateAnswer) {
    if (ALateAnswer) {
      HelperStatus = 3;
    } else {
      StartAnswer = false;
      OpenUrlAnswer = false;
    }
  }

  // What the next requests answer.
  bool OpenUrlAnswer = true;
  bool StartAnswer = true;
  bool TrashAnswer = true;
  bool ConfirmAnswer = true;
  int HelperStatus = 0;

  QList<QUrl> OpenedUrls;
  QList<Start> Starts;
  QStringList Trashed;
  // "trash <path>" or "delete <path>" for every deletion the user was asked about.
  QStringList Confirmations;

 private:
  tmplatform::TmvShellBackend* previous_;
};

// The two desktops of RecordingShell::NoMailProgram, by name.
struct TNoMailProgram {
  const char* Name;
  bool LateAnswer;
};
inline constexpr TNoMailProgram kNoMailProgram[] = {{"no mail helper starts", false},
                                                    {"the mail helper answers 3", true}};

// Runs the event loop until every mail hand-off has its helper's answer; False after
// AMs.
inline bool AwaitMailVerdicts(int AMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (tmplatform::PendingMailHandOffs() > 0) {
    if (clock.elapsed() > AMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace tmtest
