#pragma once

// Stand-ins for what the model services call on: the storage of workbook files and
// backups, the session, the communication component, the progress window, a full
// route object, the port table and the vessel list. Each records what it was asked.

#include "common/types/mvTypes.h"
#include "common/types/mvTypesForGEO.h"
#include "common/system/tmSystemUtility.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmStorageInterfaces.h"
#include "model/tmDistanceObject.h"
#include "model/tmModelDataType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace tmservicetest {

// One storage family. Versions by path; LoadData hands out a copy of Workbook; the
// history keeps its rows and, like the history database, only the newest LimitCount.
class FakeStorage : public ItmDBManagement {
 public:
  int GetFileVersion(const QString& AFilePath) override {
    Calls << QStringLiteral("GetFileVersion");
    return Versions.value(AFilePath, 0);
  }
  bool LoadData(TtmrWorkBookData& AData, const QString&, int AVersion) override {
    Calls << QStringLiteral("LoadData %1").arg(AVersion);
    AData = Workbook;
    return true;
  }
  bool SaveData(const QString& AFilePath, const TtmrWorkBookData& AData, int AVersion) override {
    Calls << QStringLiteral("SaveData %1 %2").arg(AFilePath).arg(AVersion);
    Saved = AData;
    if (!SaveResult) return false;
    // The file the storage writes (into an existing folder).
    QFile file(AFilePath);
    if (file.open(QIODevice::WriteOnly)) file.write("saved");
    return true;
  }
  bool SaveHistory(const QString&, const TtmrHistoryData& AData, int) override {
    for (std::size_t i = std::size_t(AData.DBCount); i < AData.CargoItemList.size(); ++i) {
      HistoryRows.push_back(AData.CargoItemList[i].Name);
      ++RowsWritten;
    }
    const std::size_t limit = std::size_t(std::max(AData.LimitCount, 0));
    if (HistoryRows.size() > limit)
      HistoryRows.erase(HistoryRows.begin(), HistoryRows.end() - std::ptrdiff_t(limit));
    return true;
  }
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                     int AVersion) override {
    Calls << QStringLiteral("SaveThumbData %1 %2").arg(AFilePath).arg(AVersion);
    SavedInfo = AData;
    QFile file(AFilePath);
    return file.open(QIODevice::WriteOnly) && file.write("summary") == 7;
  }

  QMap<QString, int> Versions;
  TtmrWorkBookData Workbook;
  bool SaveResult = true;
  TtmrWorkBookData Saved;
  TtmrWorkBookInfoData SavedInfo;
  std::vector<QString> HistoryRows;
  int RowsWritten = 0;
  QStringList Calls;
};

// The file steps of a save that replaces its source, done on real files: the staging
// path is the target's path with ".staged", the kept copy goes to ".backup/<name>.kept"
// (and a backup folder left empty by a removal goes).
// Each step is recorded ("Stage <path>", "Archive <path>", "Replace <path>", "Remove
// <path>"); the FailCall-th call of the step named FailStep fails.
class FakeBackups : public ItmFileManagement {
 public:
  QString NewStagingPath(const QString& AFilePath) override {
    if (Record(QStringLiteral("Stage"), AFilePath)) return QString();
    return AFilePath + QStringLiteral(".staged");
  }
  QString ArchiveCopy(const QString& AFilePath) override {
    if (Record(QStringLiteral("Archive"), AFilePath)) return QString();
    const QFileInfo file(AFilePath);
    const QString folder = file.absolutePath() + QStringLiteral("/.backup");
    const QString kept = folder + QLatin1Char('/') + file.fileName() + QStringLiteral(".kept");
    return QDir().mkpath(folder) && QFile::copy(AFilePath, kept) ? kept : QString();
  }
  bool ReplaceFile(const QString& ANewPath, const QString& AFilePath) override {
    if (Record(QStringLiteral("Replace"), AFilePath)) return false;
    if (QFile::exists(AFilePath) && !QFile::remove(AFilePath)) return false;
    return QFile::rename(ANewPath, AFilePath);
  }
  bool RemoveFile(const QString& AFilePath) override {
    if (Record(QStringLiteral("Remove"), AFilePath)) return false;
    if (QFile::exists(AFilePath) && !QFile::remove(AFilePath)) return false;
    const QFileInfo file(AFilePath);
    if (file.dir().dirName() == QLatin1String(".backup")) QDir().rmdir(file.absolutePath());
    return true;
  }

  QStringList Calls;
  QString FailStep;
  int FailCall = 1;

 private:
  // Records the call; True when it is the one to fail.
  bool Record(const QString& AStep, const QString& AFilePath) {
    Calls << AStep + QLatin1Char(' ') + AFilePath;
    return AStep == FailStep && ++FCounts[AStep] == FailCall;
  }
  QMap<QString, int> FCounts;
};

class FakeSession : public ItmSession {
 public:
  bool IsSignOn() const override { return SignedOn; }
  TtmrSession SessionData() const override { return {UserID, QString(), QStringLiteral("S1")}; }
  bool SignedOn = true;
  QString UserID = QStringLiteral("captain");
};

class FakeProgress : public TtmProgress {
 public:
  int GetProgress() const override { return Value; }
  void SetProgress(int AValue) override {
    Value = AValue;
    Received.push_back(AValue);
  }
  void IncreaseProgress() override {}
  void CompleteProgress() override {}
  int Value = 50;
  std::vector<int> Received;
};

// A route object whose legs come from the distance service: CommunicateDistance of the
// object writes the legs it holds as the route text. Like the distance client's object
// it reads its legs from its text: Routes() holds the legs of each route text.
class FakeDistance : public TtmDistanceObject, public ItmDistanceExchange {
 public:
  QString GetText() const override { return Text; }
  void SetText(const QString& AText) override { Text = AText; }
  TtmeDistanceType GetDistanceType() const override { return Type; }
  void SetDistanceType(TtmeDistanceType AType) override { Type = AType; }

  bool ChangeDistance() override {
    if (Text.isEmpty()) return false;
    Type = TtmeDistanceType::tmeDtChangeDistance;
    return true;
  }
  bool CommunicateDistance() override {
    Text = Legs.join(QLatin1Char(';'));
    Type = TtmeDistanceType::tmeDtCommunicateDistance;
    return true;
  }
  bool ExportDistance(const QString& ASSOID) override {
    ExportedWith << ASSOID;
    return !ASSOID.isEmpty();
  }
  bool ImportDistance(const QString&) override { return false; }
  int Count() const override { return int(Routes()[Text].size()); }
  _DISTANCE_DATA GetItem(int AIndex) const override {
    return Routes()[Text].at(std::size_t(AIndex));
  }

  static std::map<QString, std::vector<_DISTANCE_DATA>>& Routes() {
    static std::map<QString, std::vector<_DISTANCE_DATA>> routes;
    return routes;
  }

  QString Text;
  TtmeDistanceType Type = TtmeDistanceType::tmeDtDefaultDistance;
  QStringList Legs;
  QStringList ExportedWith;
};

// Answers the distance request with Reply (and puts legs into the route object when it
// succeeds); remembers the request.
class FakeCommunication : public ItmCommunication {
 public:
  bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                           TtmeRouteType ARouteType, bool AIsDoverTSS, const TtmrCanal& APassCanal,
                           bool AIsRhumbLine, double AVeerInterval) override {
    ++Requests;
    PortList = APortList;
    RouteType = ARouteType;
    IsDoverTSS = AIsDoverTSS;
    PassCanal = APassCanal;
    IsRhumbLine = AIsRhumbLine;
    VeerInterval = AVeerInterval;
    if (Reply) {
      if (auto* distance = dynamic_cast<FakeDistance*>(ADistance))
        distance->Legs = QStringList{APortList.join(QLatin1Char('-'))};
    }
    return Reply;
  }
  QString GetSSOID() override { return SSOID; }

  bool Reply = true;
  QString SSOID = QStringLiteral("SSO-1");
  int Requests = 0;
  QStringList PortList;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  bool IsDoverTSS = false;
  TtmrCanal PassCanal;
  bool IsRhumbLine = false;
  double VeerInterval = 0;
};

inline _PTD_PORT PortRecord(const QString& AName, double ALatitude, double ALongitude,
                            double ATimeZone) {
  _PTD_PORT port{};
  tmSystemUtility::CopyToCharArray(port.Name, 49, AName);
  port.Latitude = ALatitude;
  port.Longitude = ALongitude;
  port.TimeZone = ATimeZone;
  return port;
}

// A port table of the given ports; other names give a record holding only the name.
// The time zone is kept in hours and the reference's ZoneTime in days.
class FakePTD : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString& APortName) override {
    for (const _PTD_PORT& port : Ports) {
      if (APortName == QLatin1String(port.Name)) return port;
    }
    return PortRecord(APortName, 0, 0, 0);
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QLatin1String(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override {
    return QLatin1String(APort.Name);
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QLatin1String(APort.Name);
    item.Latitude = APort.Latitude;
    item.Longitude = APort.Longitude;
    item.ZoneTime = APort.TimeZone / 24;
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem) override {
    return PortRecord(APortItem.Name, APortItem.Latitude, APortItem.Longitude,
                      APortItem.ZoneTime * 24);
  }
  std::vector<_PTD_PORT> Ports;
};

class FakeVLS : public ItmVLS {
 public:
  TmvVesselData GetVessel(int AVesselID, bool) override {
    for (const TmvVesselData& vessel : Vessels) {
      if (vessel.ID == AVesselID) return vessel;
    }
    return TmvVesselData{};
  }
  std::vector<TmvVesselData> Vessels;
};

}  // namespace tmservicetest
