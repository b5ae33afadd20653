#pragma once

#include "platform/tmShell.h"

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
  bool MoveToTrash(const QString& path) override {
    Trashed << path;
    return TrashAnswer;
  }
  bool ConfirmDelete(const QString& path, bool useRecycleBin) override {
    Confirmations << (useRecycleBin ? QStringLiteral("trash ") : QStringLiteral("delete ")) + path;
    return ConfirmAnswer;
  }

  // What the next requests answer.
  bool OpenUrlAnswer = true;
  bool StartAnswer = true;
  bool TrashAnswer = true;
  bool ConfirmAnswer = true;

  QList<QUrl> OpenedUrls;
  QList<Start> Starts;
  QStringList Trashed;
  // "trash <path>" or "delete <path>" for every deletion the user was asked about.
  QStringList Confirmations;

 private:
  tmplatform::TmvShellBackend* previous_;
};

}  // namespace tmtest
