#pragma once

// The product's vessel-list component as the rest of the program sees it: the
// user's vessels and the shared ones, loaded from the service after sign-in and
// written to the local cache at sign-out. Until the shared vessel list is built this
// is its stand-in: the list is empty, and loading and saving it succeed.

#include "model/service/tmOnlineInterfaces.h"

#include <QObject>

class ItmSessionCommunication;

class TtmVLS : public QObject, public ItmVLS {
 public:
  explicit TtmVLS(QObject* AOwner = nullptr);

  ItmSessionCommunication* Communication() const { return FCommunication; }
  void SetCommunication(ItmSessionCommunication* AValue) { FCommunication = AValue; }
  ItmSession* Session() const { return FSession; }
  void SetSession(ItmSession* AValue) { FSession = AValue; }

  // Loads the signed-in user's list; True when it is ready.
  virtual bool LoadVLSData();
  // Writes the list to the local cache; True when written.
  virtual bool SaveVLSData();
  // Deletes the hire, CEV and ILOHC values of the user's vessels; False with the
  // reason in the global error record. The list holds no vessel yet, so there
  // is nothing to delete.
  virtual bool DeleteVesselExpense();

  // An empty record: the list holds no vessel yet.
  TmvVesselData GetVessel(int AVesselID, bool AIsSearchSharedVessel) override;
  // A linked vessel whose grant is "R" (read right only).
  bool IsReadOnlyVessel(const TmvVesselData& AVessel) const override;

 private:
  ItmSessionCommunication* FCommunication = nullptr;
  ItmSession* FSession = nullptr;
};
