#pragma once

// The product's vessel-list component as the rest of the program sees it (the model,
// the sheet views, the session module, the workbook window and the vessel manager
// windows): the user's vessels and the shared ones, held by the vessel-list client
// (TmvVLS), loaded after each sign-in and written to the user's cache at sign-out.
// It keeps no state besides its references (none owned). Without a client (or a
// session) every operation answers False or an empty record, without a message.
// The load, save and upload operations are virtual so that shell tests can count
// them.

#include "common/types/tmmvType.h"
#include "model/service/tmOnlineInterfaces.h"

#include <QObject>
#include <QString>

class ItmSessionCommunication;
class TmvVLS;
struct TmvOldVesselImport;

class TtmVLS : public QObject, public ItmVLS {
 public:
  explicit TtmVLS(QObject* AOwner = nullptr);

  TmvVLS* VLS() const { return FVLS; }
  void SetVLS(TmvVLS* AValue) { FVLS = AValue; }
  ItmSessionCommunication* Communication() const { return FCommunication; }
  void SetCommunication(ItmSessionCommunication* AValue) { FCommunication = AValue; }
  ItmSession* Session() const { return FSession; }
  void SetSession(ItmSession* AValue) { FSession = AValue; }

  // Signed on: the list cleared and loaded (the user's cache, then the changes from
  // the service). False when not signed on, and when the service's reply could not
  // be read even after the cache was dropped.
  virtual bool LoadVLSData();
  // Writes the user's cache when the list changed since it was written, or when the
  // user has none yet (so a first sign-in leaves one, even of no vessel); the result
  // of the write, False when nothing was written.
  virtual bool SaveVLSData();
  // Hire, CEV and ILOHC 0 on every vessel, on the service too, and the list reloaded.
  // False when the service could not be reached or its reply could not be read (the
  // client has said so).
  virtual bool DeleteVesselExpense();
  // Uploads the vessel; with AIsAddToCurrentList it is appended to the list with the
  // ID, owner and modification time the service gave. The upload's result.
  virtual bool AddToServer(const TmvVesselData& AVessel, bool AIsAddToCurrentList);

  // A copy of the first entry with that ID; when there is none and shared vessels
  // may be searched, of the entry with the negated ID. An empty record otherwise.
  TmvVesselData GetVessel(int AVesselID, bool AIsSearchSharedVessel) override;
  // A vessel shared to the user with read right only: grant "R", exactly.
  bool IsReadOnlyVessel(const TmvVesselData& AVessel) const override;
  // Some entry's name equals the vessel's exactly (letter case and blanks count).
  bool IsEqualVessel(const TmvVesselData& AVessel) const;

  // One old vessel file (".vsl") into AVessel; False for a missing, unreadable or
  // empty file, or text that cannot be read as a vessel.
  static bool ImportOldVessel(TmvVesselData& AVessel, const QString& AFile);
  // The vessels of every ".vsl" file in the folder and its sub-folders, in the order
  // the file system lists them; unreadable files are skipped (counted in AImport with
  // their reasons, when given). The progress advances once per file. Empty when the
  // folder does not exist.
  static TtmrVesselArray ImportOldVesselFiles(const QString& ADirectory, TtmProgress* AProgress,
                                              TmvOldVesselImport* AImport = nullptr);

 private:
  TmvVLS* FVLS = nullptr;
  ItmSessionCommunication* FCommunication = nullptr;
  ItmSession* FSession = nullptr;
};
