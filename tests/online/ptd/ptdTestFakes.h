#pragma once

// Doubles of the port table's neighbours: the user's side, the download of the
// communicator and the progress window.

#include "model/service/tmOnlineInterfaces.h"
#include "online/ptd/mvPTDInterfaces.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <map>
#include <mutex>
#include <vector>

namespace ptdtest {

class FakeUserInterface : public ItmPTDUserInterface {
 public:
  void ShowErrorMessage(const QString& AText) override { Errors.append(AText); }
  void ShowInfoMessage(const QString& AText) override { Infos.append(AText); }
  void TerminateApplication() override { ++Terminations; }

  QStringList Errors;
  QStringList Infos;
  int Terminations = 0;
};

// Serves fixed bodies: the first address whose text holds a key gets its body;
// an address without a body fails as a transport error.
class FakeDownload : public ItmPortFileDownload {
 public:
  QString BuildServiceURL(const QString& ABaseAddress) override {
    return ABaseAddress + QStringLiteral("?pc=TM&build=3218&userid=u1&sid=&alter=false");
  }
  bool Get(const QString& AURL, const QString& ALocalFile, const TmvTransferPercent& AOnPercent,
           const TmvTransferEnd& AOnEnd, const std::atomic<bool>*, QString& AError) override {
    std::lock_guard<std::mutex> lock(Mutex);
    Requests.append(AURL);
    for (const auto& [key, body] : Bodies) {
      if (!AURL.contains(key)) continue;
      QFile file(ALocalFile);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
      // Half, then the rest, as a transfer reports it.
      file.write(body.left(body.size() / 2));
      if (AOnPercent) AOnPercent(50);
      file.write(body.mid(body.size() / 2));
      if (AOnPercent) AOnPercent(100);
      if (AOnEnd) AOnEnd();
      return true;
    }
    if (AOnEnd) AOnEnd();
    AError = QStringLiteral("connection refused");
    return false;
  }

  std::map<QString, QByteArray> Bodies;
  QStringList Requests;
  std::mutex Mutex;
};

class FakeProgress : public TtmProgress {
 public:
  int GetProgress() const override { return Values.empty() ? 0 : Values.back(); }
  void SetProgress(int AValue) override { Values.push_back(AValue); }
  void IncreaseProgress() override { Values.push_back(GetProgress() + 1); }
  void CompleteProgress() override { ++Completions; }

  std::vector<int> Values;
  int Completions = 0;
};

}  // namespace ptdtest
