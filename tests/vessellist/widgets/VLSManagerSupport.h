#pragma once

// The rig of the vessel manager window tests: a fresh run home (registry, tree
// file), a client signed in as "hana" whose requests go to the in-process
// service double, and helpers that store vessels at the double, add linked
// vessels to the list and read the requests back.

#include "tmDoubleService.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "../tmVLSTestSupport.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <QDomDocument>
#include <QTest>

namespace tmvlsmanagertest {

inline const QString kOwner = QStringLiteral("owner7");

class TManagerRig {
 public:
  TManagerRig() : Service(tmservicedouble::TDoublePortTable()) { Rig.UseDouble(Service); }

  // A vessel stored at the service for the signed-in user (listed at Load).
  int Stored(const QString& AMV, const QString& AFolder = TmvVLS::kRootFolderName, double ADWT = 50000) {
    TmvVesselData vessel = tmvlstest::Vessel(0, AMV);
    vessel.TreeListName = AFolder;
    vessel.DWT = ADWT;
    return Service.Vessels().AddVessel(QStringLiteral("hana"), AMV, TmvVLS::VesselDataToXML(vessel));
  }
  // The service's vessels into the list.
  void Load() { Rig.VLS.LoadFromServerForVesselList(); }
  // A vessel of "Owner Seven" shared with the user, in the list only.
  TmvVesselData* Linked(int AID, const QString& AMV, const QString& AGrant,
                        const QString& AFolder = TmvVLS::kRootFolderName) {
    TmvVesselData vessel = tmvlstest::Vessel(AID, AMV, true, kOwner);
    vessel.Grant = AGrant;
    vessel.UserName = QStringLiteral("Owner Seven");
    vessel.UserEmail = QStringLiteral("owner7@x.example");
    vessel.TreeListName = AFolder;
    return Rig.VLS.AddVessel(vessel);
  }
  // The requests of a method sent so far.
  QList<QDomElement> Requests(const QString& AMethod) const {
    QList<QDomElement> found;
    for (int i = 0; i < Rig.Sent().size(); ++i) {
      const QDomElement request = Rig.Request(i);
      if (request.attribute(QStringLiteral("method")) == AMethod) found << request;
    }
    return found;
  }

  tmtest::ScopedHome Home;
  tmvlstest::TRecordingUI UI;
  tmtest::ScriptedModalBackend Boxes;
  tmservicedouble::TServiceDouble Service;
  tmvlstest::TClientRig Rig;
};

// A manager window on the rig, opened (shown offscreen).
inline void Configure(TVLSManagerForm& AForm, TManagerRig& ARig, bool ASelectMode = false) {
  AForm.SetVLS(&ARig.Rig.VLS);
  AForm.SetSignIn(&ARig.Rig.SignIn);
  AForm.SetIsSelectMode(ASelectMode);
}

}  // namespace tmvlsmanagertest
