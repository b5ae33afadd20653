#pragma once

// TmvVLS: the one in-memory vessel list of a program run, with the vessel document,
// the per-user cache file and the requests to the vessel-list service.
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
//   write leaves the old file; a side file left by a write cut short is removed at
//   the next write or sign-in. Failures answer False with the reason logged.
// - Service requests: each builds its "Request" document with the communicator
//   (route options off, no system information), posts it and waits for the reply
//   with the windows alive (tmOnlineCall::RunWaiting); the reply's code and message
//   are shown through the online UI. 100 is success; 224 marks the sign-in component
//   not connected and offers its dialog once the operation has ended; any other code
//   answers False. A failed transfer (time-out, refused connection, certificate,
//   an HTTP error) or an empty reply answers False with nothing changed: the log
//   keeps the transport's reason, and the user is shown "Bad internet connection.
//   Transferred files have been damaged." unless the communicator is silent. A
//   reply that is no XML, or holds an id, time, flag or vessel document that
//   cannot be read, answers False with the same message and changes nothing. The
//   message is shown once per user action: one outermost operation, or every
//   operation run inside one TmvUserAction (a window's command and the reload it
//   runs after).
// - The largest list the program reads and writes is kMaxVesselListVessels vessels
//   (tmBoundedInput, where every cap on the way takes its value from it). A cache
//   file or a reply beyond it, or a list that would grow past it, is refused with
//   ListTooLargeText (told once per user action), never as a damaged transfer; the
//   writer refuses to write a list the reader would refuse.
// - While a request waits for its reply (or a box of it is shown) the event loop
//   runs: a vessel-list request made then is refused (False, nothing sent).
// - Everything runs on the UI thread; there is no lock.

#include "common/types/mvTypesForGEO.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ItmLoadProgress;
class QDomDocument;
class QDomElement;
class QXmlStreamWriter;
class TmvCommunicator;
struct TmvReplyElement;
class TmvSignIn;

// A user who holds a share of the signed-in user's vessels.
struct _VESSEL_SHARED_USER {
  QString userID;
  QString name;
  QString email;
  QString grant;

  bool operator==(const _VESSEL_SHARED_USER&) const = default;
};
using _VESSEL_SHARED_USER_ARRAY = std::vector<_VESSEL_SHARED_USER>;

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
  // What the user is told of a list larger than this program reads: ACount the
  // vessels it holds (0 when not known; with AMore, more than ACount).
  static QString ListTooLargeText(int ACount = 0, bool AMore = false);
  // The titles of the load progress window.
  static const QString kLoadingTitle;
  static const QString kSavingTitle;
  static const QString kArrangingTitle;
  // Posts a request text and answers the plain reply text (empty when the transfer
  // failed). Called on a worker thread while the UI thread waits.
  using TSendData = std::function<QString(const QString& ARequestText)>;

  explicit TmvVLS(QObject* AOwner = nullptr);
  ~TmvVLS() override;

  // One user action on the list, for its lifetime (on the stack, UI thread): the
  // operations run inside it tell a failed or damaged transfer, and a list too
  // large, once between them, as one operation does. Actions nest; none for a
  // nullptr list.
  class TmvUserAction {
   public:
    explicit TmvUserAction(TmvVLS* AList);
    ~TmvUserAction();
    TmvUserAction(const TmvUserAction&) = delete;
    TmvUserAction& operator=(const TmvUserAction&) = delete;

   private:
    TmvVLS* FList;
  };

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
  // What posts the requests; by default the communicator's SendData. Tests give
  // the service double's answer or scripted replies.
  void SetSendData(TSendData AValue) { FSendData = std::move(AValue); }
  // The last reply: its text, its "code" and its "message".
  const QString& ResponseString() const { return FResponseString; }
  int ResponseCode() const { return FResponseCode; }
  const QString& ErrMsg() const { return FErrMsg; }
  // A service operation is under way (its reply or one of its boxes is awaited).
  bool IsBusy() const { return FOperationDepth > 0; }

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
  // Empties the list and reads the file into it, each vessel as soon as it is read,
  // with the load window shown from the start in per cent of the file consumed.
  // True when read (also with no vessel in it). False when the file is missing or
  // empty (an empty file is deleted), and when it cannot be read (another key,
  // damaged bytes, not well-formed: no vessel; a value that is no number: the
  // vessels read before stay).
  bool LoadFromVesselFile(const QString& AFileName);

  // Service requests ------------------------------------------------------------

  // "AddVessel" with the own records (a linked record is not sent). The n-th chart
  // of the reply gives the n-th record sent its ID and modification time, and every
  // record sent the owner fields. ChangeVesselInfo set.
  bool AddVesselToServer(_VESSEL_RECORD_ARRAY& ARecords);
  // The same for one record; ChangeVesselInfo is set whatever the result.
  bool AddVesselToServer(_VESSEL_RECORD& ARecord);
  // "ModifyVessel": own records as "VesselChart", linked ones as "LinkedVesselChart",
  // each with its body (empty unless SaveXML). A reply chart updates the record of
  // its ID and kind (own or linked): ID, Modified, Deleted (and the owner fields of
  // own ones); a chart of an ID not sent changes nothing.
  bool ModifyVesselToServer(_VESSEL_RECORD_ARRAY& ARecords, bool SaveXML);
  bool ModifyVesselToServer(_VESSEL_RECORD& ARecord, bool SaveXML);
  // "DeleteVessel" / "DeleteAllMyVessel"; the list itself is not changed.
  bool DeleteVesselToServer(int VesselID);
  bool DeleteAllVesselToServer();
  // "GetMyModifiedVessel" with the local records (own ones with their ID and
  // modification time under "VesselCharts", linked ones under
  // "LinkedVesselCharts"). AResult is emptied first and then holds every chart of
  // the reply in document order (a deleted chart with its ID and kind only); the
  // user ids and grants of the owners sharing with the user go to the two lists
  // when AGrants is given. On any failure AResult stays empty.
  bool GetMyModifiedVessel(const _VESSEL_RECORD_ARRAY& ALocal, QStringList* AUserIDs,
                           _VESSEL_RECORD_ARRAY& AResult, QStringList* AGrants);
  // The users who hold a share of the user's vessels; False (the array unchanged)
  // for a reply without entries.
  bool GetSharedVesselUsers(_VESSEL_SHARED_USER_ARRAY& AUsers);
  bool ReleaseAllSharedVesselUsers();
  // Gives up the share of the owner OwnerID; False and nothing sent for a blank id.
  bool ReleaseSharedLinkedVesselUser(const QString& OwnerID);
  // Withdraws the shares of the users whose items are checked in the share dialog:
  // each caption's user id is the text before its first "(" without trailing blanks
  // (empty without "("). False and nothing sent when no item is checked.
  bool ReleaseSharedVesselUsers(const QStringList& ACheckedCaptions);
  // The code of a share link: grant 0 read only ("R"), 1 read and write ("RW"), any
  // other value no grant named. Empty on failure.
  QString ShareVesselForEMail(int Grant);

  // Synchronisation -------------------------------------------------------------

  // Brings the list up to date with the service: every chart of GetMyModifiedVessel
  // is applied in one step (an entry found by ID and kind is updated in its place or
  // removed, a new one appended), then the grants of the owners sharing with the
  // user. False only when the reply cannot be read (the list is then unchanged);
  // a transfer failure or a refusal leave the list as it is and answer True.
  bool LoadFromServerForVesselList();
  // After sign-in (the list cleared): the user's cache file, then the
  // synchronisation. An empty cache is deleted; an unreadable one (or one whose
  // first synchronisation cannot read its reply) is put aside as
  // "<file>.unreadable" (or with a time after it when that name is taken), never
  // deleted, and the list synchronised again. False when that second round fails
  // too.
  bool LoadVessels();
  // Hire, CEV and ILOHC 0 and DailyHireCheck False on every entry, sent in one
  // "ModifyVessel" with the bodies, then the list reloaded from the service (the
  // synchronisation's result).
  bool DeleteHireCEVILOHC();

 private:
  class TmvVLSOperation;
  enum class TmvVLSReply { vrNoReply, vrDamaged, vrRefused, vrTooLarge, vrSuccess };
  using TPayload = std::function<void(QXmlStreamWriter&)>;

  void ShowProgress(const QString& ATitle, int AMaximum);
  // The load window in its marquee mode while the service's reply is awaited; in per
  // cent (ShowReplyPercent) once the reply's length is known.
  void ShowWaitingProgress();
  void ShowReplyPercent(int APercent);
  void SetProgressPosition(int APosition) const;
  void PutProgressAway();
  // Logs and shows ListTooLargeText, once per user action.
  void ShowTooLarge(int ACount, bool AMore);
  // Puts an unreadable cache file aside under another name.
  static void PutCacheAside(const QString& AFileName);
  // Removes the side files that writes of this cache file cut short have left.
  static void RemoveCacheLeftovers(const QString& AFileName);

  // Sends the request and reads its reply's root element into AReply in one
  // streaming pass (the steps common to every request). No reply, a damaged one
  // (its message shown), a refusal (code other than 100, shown) or success.
  // Unless AKeepText, the reply's text is let go of once it is read (ResponseString
  // is then empty): a list's reply is tens of megabytes.
  TmvVLSReply Request(const QString& AMethod, const TPayload& APayload, TmvReplyElement& AReply,
                      bool AKeepText = true);
  // The plain reply as its UTF-8 bytes; empty when the transfer failed.
  QByteArray SendText(const QString& ARequestText);
  // Logs why a reply cannot be used and shows the damaged-transfer message, unless
  // this user action showed it already.
  void ShowDamaged(const QString& AReason);
  // Logs why AMethod got no reply and shows the damaged-transfer message, unless
  // the communicator is silent or this user action showed it already.
  void ShowTransferFailed(const QString& AMethod, const QString& AReason);
  void ShowResponse();
  TmvVLSReply ModifiedVessels(const _VESSEL_RECORD_ARRAY& ALocal, QStringList* AUserIDs,
                              _VESSEL_RECORD_ARRAY& AResult, QStringList* AGrants);
  TmvVLSReply Synchronise();
  // Each record's document is let go of once it is applied.
  TmvVLSReply ApplyModified(_VESSEL_RECORD_ARRAY& AResult);
  void ApplyGrants(const QStringList& AUserIDs, const QStringList& AGrants);
  // Whether a user action is under way (an operation, or a TmvUserAction), whose
  // end lets a failure be told again.
  bool InUserAction() const { return FOperationDepth > 0 || FActionDepth > 0; }
  // Lets the next user action tell its failures again, once none is under way.
  void EndUserAction();

  std::vector<std::unique_ptr<TmvVesselData>> FVesselList;
  bool FChangeVesselInfo = false;
  TmvCommunicator* FCommunicator = nullptr;
  TmvSignIn* FSignInModel = nullptr;
  ItmLoadProgress* FLoadProgressForm = nullptr;
  TSendData FSendData;
  QString FErrMsg;
  QString FResponseString;
  int FResponseCode = 0;
  // Operations under way (nested ones count too); True while the event loop runs
  // for one of them; a sign-in dialog to offer once the last one has ended.
  int FOperationDepth = 0;
  // User actions under way (nested ones count too).
  int FActionDepth = 0;
  bool FWaiting = false;
  bool FOfferSignIn = false;
  // A list too large was told in this user action; the marquee is on; the reply
  // is awaited (its progress is shown).
  bool FTooLargeTold = false;
  // The damaged-transfer message was shown in this user action.
  bool FDamagedTold = false;
  bool FMarquee = false;
  bool FAwaitingReply = false;
};

// The exchange record of a vessel without a client object (the same conversion as
// TmvVLS::VesselDataToRecord).
void VesselDataToRecord(const TmvVesselData& AVesselData, _VESSEL_RECORD& ARecord);
