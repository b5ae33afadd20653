#pragma once

// TmvVLSManagerPresenter: the vessel-list work of the vessel list manager
// window. It fills the window's grid by folder or by search, opens the vessel
// detail editor for a new or the focused vessel, imports old vessel files
// (".vsl") with a question for each name already listed, and forwards
// deletions, moves and reloads to the vessel-list client. It drives the window
// through InfVLSManagerInterface only; every dialog and box it shows goes
// through the modal backend.
//
// It owns none of the objects it points to: the window sets them.

#include "common/types/mvTypesForGEO.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class InfVLSManagerInterface;
class QWidget;
class TmvSignIn;
class TmvVLS;

class TmvVLSManagerPresenter {
 public:
  static const QString kAllVesselsFolder;  // "Vessel Data"
  static const QString kUploadCompleted;   // "Uploading vessel data completed."

  bool FIsSelectMode = false;
  TmvVLS* FVLS = nullptr;
  bool FIsHideVesselHireCEVILOHC = false;
  InfVLSManagerInterface* FView = nullptr;
  TmvSignIn* FSignIn = nullptr;
  // The window the dialogs and boxes belong to (may be nullptr).
  QWidget* FOwner = nullptr;
  // The current year, for the age form of the Built criterion; the clock's
  // year by default (tests give a fixed one).
  std::function<int()> CurrentYear;

  TmvVLSManagerPresenter();

  void SetIsSelectMode(bool AValue) { FIsSelectMode = AValue; }
  void SetIsHideVesselHireCEVILOHC(bool AValue) { FIsHideVesselHireCEVILOHC = AValue; }

  // Forwarded to the vessel-list client or the sign-in component.
  bool AddVesselToServer(_VESSEL_RECORD_ARRAY& ARecords);
  void ClearVesselList();
  bool DeleteAllVesselToServer();
  void DeleteVessel(int AVesselID);
  void DeleteUserVessels(const QString& AUserID);
  bool DeleteVesselToServer(int AVesselID);
  QString GetUserID() const;
  TmvVesselData* GetVessel(int AVesselID) const;
  bool LoadFromServer();
  bool ModifyVesselToServer(_VESSEL_RECORD_ARRAY& ARecords, bool ASaveXML);
  static std::unique_ptr<TmvVesselData> NewVesselData();
  bool ReleaseSharedLinkedVesselUser(const QString& AUserID);
  int UserVesselCount(const QString& AUserID) const;
  int VesselCount() const;
  static bool VesselRecordToData(const _VESSEL_RECORD& ARecord, TmvVesselData& AVessel);

  // Fills the grid with every vessel of the folder ("Vessel Data": every
  // vessel), in list order.
  void ShowFolder(const QString& AFolderName);
  // Fills the grid with the vessels no criterion excludes; an empty criterion
  // excludes nothing. M.V. and Flag match as substrings (ASCII letters folded),
  // the DWT bounds inclusively. Built below 1000 is an age: the vessel is kept
  // when built after the current year minus it; from 1000 on it is a build
  // year, kept up to and including it. A vessel without build year fails any
  // Built criterion.
  void SearchVessels(const QString& AMV, const QString& ADWTFrom, const QString& ADWTTo,
                     const QString& AFlag, const QString& ABuilt);
  // The detail editor for the focused vessel; the row rewritten afterwards.
  void EditVessel();
  // The detail editor for a new vessel of the folder; the row appended on OK.
  void NewVessel(const QString& AFolderName);
  // Old vessel files chosen by the user, uploaded into the folder after the
  // duplicate question.
  void ImportVesselFiles(const QString& AFolderName);
  // Reads the files and uploads them (the step after the file dialog); the closing
  // box counts the files uploaded, left out as duplicates and skipped, each skipped
  // file with its reason (none when the user cancelled the duplicate question or the
  // upload failed, which the list client told).
  void ImportVesselFileList(const QStringList& AFiles, const QString& AFolderName);
  // Drops or keeps the records named like a listed vessel, as the user answers;
  // False when the user closed the question (the import is cancelled).
  bool CheckDuplicateVessels(_VESSEL_RECORD_ARRAY& ARecords);
  // The sharing dialog, modal.
  void ShowShareManager();
  // Shows the owner of the first vessel with that ID; nothing when none has it.
  void ShowVesselOwner(int AVesselID);

  // Whether the vessel passes the search criteria (the test of SearchVessels).
  bool MatchesSearch(const TmvVesselData& AVessel, const QString& AMV, const QString& ADWTFrom,
                     const QString& ADWTTo, const QString& AFlag, const QString& ABuilt) const;

 private:
  // Clears the grid, adds the rows in a batch and always ends with the focus,
  // the total and the size.
  void FillGrid(const std::function<bool(const TmvVesselData&)>& AKeep);
};
