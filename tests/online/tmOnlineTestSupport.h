#pragma once

// Helpers of the distance-client tests: a recording user interface and route
// fixtures written out by hand.

#include "tmTestSupport.h"
#include "model/tmDistanceObject.h"
#include "online/tmOnlineUI.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>


namespace tmonlinetest {

// Records every message and page; in place for its own lifetime.
class RecordingOnlineUI : public ItmOnlineUI {
 public:
  struct Message {
    QString Text;
    quint8 Kind;
  };
  RecordingOnlineUI() : previous_(SetCurrent(this)) {}
  ~RecordingOnlineUI() override { SetCurrent(previous_); }
  RecordingOnlineUI(const RecordingOnlineUI&) = delete;
  RecordingOnlineUI& operator=(const RecordingOnlineUI&) = delete;

  void ShowMessageBox(const QString& AText, quint8 AKind) override { Messages << Message{AText, AKind}; }
  void OpenURLInBrowser(const QString& AURL) override { Pages << AURL; }
  int ShowSignInDialog(TmvSignIn&) override {
    ++SignInDialogs;
    return SignInResult;
  }

  QList<Message> Messages;
  QStringList Pages;
  int SignInDialogs = 0;
  int SignInResult = 0;

 private:
  ItmOnlineUI* previous_;
};

inline _WAYPOINT Point(int AID, const QString& AName, double ALatitude, double ALongitude) {
  _WAYPOINT p;
  p.ID = AID;
  p.Name = AName;
  p.Latitude = ALatitude;
  p.Longitude = ALongitude;
  return p;
}

inline _DISTANCE_DATA Leg(const QString& AFrom, const QString& ATo, TmvWayPoints APoints) {
  _DISTANCE_DATA leg;
  leg.FromPort = AFrom;
  leg.ToPort = ATo;
  leg.WayPoints = std::move(APoints);
  return leg;
}

// An RDML route text of the legs as the storage keeps it, built by hand.
QString RDMLText(const std::vector<_DISTANCE_DATA>& ALegs);

}  // namespace tmonlinetest
