#pragma once

// TmvVLS: the one in-memory vessel list of a program run, with the vessel document
// and the per-user cache file.
//
// - The list owns its records: each lives at a fixed address until it is deleted or
//   the list is cleared, so pointers handed out stay valid until then. It keeps
//   insertion order (the cache file's order, then new vessels appended); nothing
//   sorts it and every look-up is a linear scan. Own and linked (shared to the
//   user) vessels can carry the same ID; the look-ups below say which one they find.
// - ChangeVesselInfo is True while the list may differ from the cache on disk: the
//   service operations set it, writing the cache clears it; list operations leave
//   it alone.
// - The vessel document is the XML text of a vessel's particulars that the service
//   stores and other programs read: "<Vessel version = "2">", one element per
//   particular in a fixed order, texts in Base64 of UTF-8 (GearDesc as escaped
//   text), numbers with ".". The conversions never throw: a document that does not
//   parse, or holds a number that is no number, answers False and changes nothing.
// - The cache file (GetApplicationDataDir + "Mavrel/" + user id + ".vl1") is the
//   list's XML, zlib-compressed and RC4-enciphered under the vessel-list key. It is
//   written owner-only through a side file renamed over the old one, so a failed
//   write leaves the old file. Failures answer False with the reason logged.
// - Everything runs on the UI thread; there is no lock.

#include "common/types/mvTypesForGEO.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ItmLoadProgress;
class QDomElement;
class TmvCommunicator;
class TmvSignIn;

// A row of the vessel drop-down list: the name, the DWT as "#,##0" in the given
// locale, and the vessel (owned by the list).
struct TmvVesselListRow {
  QString Caption;
  QString DWTText;
  PmvVesselData Vessel = nullptr;
};

// How the folder tree of the vessel manager is brought up to date: the root's
// caption (added when the tree has no node, else given to its first node) and the
// folders to add under the root, in the order vessels first use them.
struct TmvVesselFolders {
  QString RootCaption;
  QStringList Added;
};

class TmvVLS : public QObject {
 public:
  // The root folder of the vessel manager's tree.
  static const QString kRootFolderName;

  explicit TmvVLS(QObject* AOwner = nullptr);
  ~TmvVLS() override;

  bool ChangeVesselInfo() const { return FChangeVesselInfo; }
  void SetChangeVesselInfo(bool AValue) { FChangeVesselInfo = AValue; }
  // Not owned. The sign-in component's user id names the cache file.
  TmvCommunicator* Communicator() const { return FCommunicator; }
  void SetCommunicator(TmvCommunicator* AValue) { FCommunicator = AValue; }
  TmvSignIn* SignInModel() const { return FSignInModel; }
  void SetSignInModel(TmvSignIn* AValue) { FSignInModel = AValue; }
  // Not owned; nullptr (the default) shows no progress.
  ItmLoadProgress* LoadProgressForm() const { return FLoadProgressForm; }
  void SetLoadProgressForm(ItmLoadProgress* AValue) { FLoadProgressForm = AValue; }

  // List ------------------------------------------------------------------------

  // A new all-empty record, not yet in the list.
  static std::unique_ptr<TmvVesselData> NewVessel();
  // Appends the record; the list takes it over. Answers its address in the list.
  PmvVesselData AddVessel(std::unique_ptr<TmvVesselData> AVessel);
  PmvVesselData AddVessel(const TmvVesselData& AVessel);
  // The first entry with this ID, own or linked; nullptr when there is none.
  PmvVesselData GetVesselID(int VesselID) const;
  // The index of the first entry whose ID and Linked both match; -1 when none.
  int IndexOfVessel(int AVesselID, bool ALinked) const;
  // The entry at a position; nullptr outside 0 to VesselCount() - 1.
  PmvVesselData GetVesselByIndex(int AIndex) const;
  int VesselCount() const { return int(FVesselList.size()); }
  // The number of entries whose UserID equals AUserID exactly (letter case counts).
  int UserVesselCount(const QString& AUserID) const;
  // Removes the entry with this ID nearest the end of the list; nothing when none.
  void DeleteVessel(int AVesselID);
  // Removes every entry whose UserID equals AUserID exactly.
  void DeleteVessel(const QString& AUserID);
  void ClearVesselList();

  // The vessels whose name starts with WordStr (letter case ignored), in list
  // order. An empty WordStr matches none.
  std::vector<TmvVesselListRow> VesselListFilter(const QString& WordStr,
                                                 const QLocale& ALocale = QLocale()) const;
  // The folder tree's update for the captions of its nodes (the root first): the
  // root becomes "Vessel Data"; a vessel's trimmed folder that equals no node's
  // trimmed caption (letter case counts) is added once. Folders are never removed.
  TmvVesselFolders SearchVesselList(const QStringList& ANodeCaptions) const;

  // Vessel document -------------------------------------------------------------

  static QString VesselDataToXML(const TmvVesselData& AVessel);
  // Fills the particulars from the document element: "version" from its attribute
  // (0 without one; "." or "," as decimal mark), then each child element matched by
  // its exact name; other children are ignored, missing ones keep the value. An
  // empty "TreeListName" reads as "Vessel Data". ID, the owner fields, the dates,
  // Shared, Linked and Grant are not touched. False, with the record unchanged and
  // the reason in AError, for a value its field cannot read.
  static bool XMLToVesselData(TmvVesselData& AVessel, const QDomElement& AElement,
                              QString* AError = nullptr);
  // The exchange record of a vessel: identity, owner, name, dates, flags and grant
  // copied, XML the vessel document; Deleted untouched.
  static void VesselDataToRecord(const TmvVesselData& AVessel, _VESSEL_RECORD& ARecord);
  // The reverse: the document parsed into the particulars, then identity, owner,
  // dates, flags and grant copied. False (the vessel unchanged, the reason logged)
  // when the document does not parse or holds an unreadable value.
  static bool VesselRecordToData(const _VESSEL_RECORD& AVesselRecord, TmvVesselData& VesselData);

  // Cache file ------------------------------------------------------------------

  // The cache file of a user; empty when the id cannot name a file (empty, "." or
  // "..", or holding "/" or "\").
  static QString VesselFileName(const QString& AUserID);
  // Writes the cache of the signed-in user. False without a sign-in component or
  // with a user id that names no file.
  bool SaveToVesselFile();
  // Writes the whole list; True (and ChangeVesselInfo False) when written.
  bool SaveToVesselFileToLocal(const QString& AFileName);
  // Empties the list and reads the file into it. True when read (also with no
  // vessel in it). False when the file is missing or empty (an empty file is
  // deleted), and when it cannot be read (another key, damaged bytes, not
  // well-formed, a value that is no number): the vessels read before stay.
  bool LoadFromVesselFile(const QString& AFileName);

 private:
  void ShowProgress(const QString& ATitle, int AMaximum) const;
  void SetProgressPosition(int APosition) const;
  void PutProgressAway() const;

  std::vector<std::unique_ptr<TmvVesselData>> FVesselList;
  bool FChangeVesselInfo = false;
  TmvCommunicator* FCommunicator = nullptr;
  TmvSignIn* FSignInModel = nullptr;
  ItmLoadProgress* FLoadProgressForm = nullptr;
};

// The exchange record of a vessel without a client object (the same conversion as
// TmvVLS::VesselDataToRecord).
void VesselDataToRecord(const TmvVesselData& AVesselData, _VESSEL_RECORD& ARecord);
