#pragma once

// The port table file component: finds, copies or downloads "ports.ptd" at
// start-up, reads it into memory, keeps the look-up lists by name, port id,
// waypoint id and country, builds the display names of the port drop-down
// lists, and replaces the file with a newer one from the maker's server.
// The program never writes the table's content; it copies, downloads, renames
// and reads it. All of it runs on the UI thread except DownloadPortFile.

#include "common/system/mvDataFile.h"
#include "common/types/mvTypes.h"
#include "online/ptd/mvPTDInterfaces.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// A country of the table with its ports in file order.
struct _PTD_COUNTRY {
  QString Name;   // at most 50 characters
  QString Code2;  // two-letter code; empty for an alias country without ports
  int PortCount = 0;
  std::vector<PPTD_PORT> Ports;
};
using PPTD_COUNTRY = _PTD_COUNTRY*;

// (Sender, record count, record, 1-based number) after each port record.
using TmvPTDLoadProgressEvent =
    std::function<void(QObject* ASender, int ATotal, PPTD_PORT APort, int AIndex)>;

// What a download of a replacement table came to (see DownloadPortFile).
struct TmvPortDownloadResult {
  bool Replaced = false;   // "ports.ptd" now holds the validated download
  QString FailureMessage;  // the message to show when not replaced
};

class TmvPTDFile : public TmvDataFile {
 public:
  explicit TmvPTDFile(QObject* AOwner = nullptr);
  ~TmvPTDFile() override;

  // File names and places -------------------------------------------------------
  static constexpr char kFileName[] = "ports.ptd";
  static constexpr char kTempFileName[] = "ports_tmp.ptd";
  // A download is accepted only when it is larger than this (in bytes).
  static constexpr qint64 kMinDownloadSize = 350000;

  // The user's folder (default: application data + "Mavrel") and the installed
  // copy's folder (default: the program's own folder).
  QString UserFolder() const { return FUserFolder; }
  void SetUserFolder(const QString& AFolder) { FUserFolder = AFolder; }
  QString InstalledFolder() const { return FInstalledFolder; }
  void SetInstalledFolder(const QString& AFolder) { FInstalledFolder = AFolder; }
  QString UserFilePath() const;
  QString InstalledFilePath() const;
  QString TempFilePath() const;
  // The longest wait for a file that another process holds (milliseconds).
  int FileWaitMilliseconds() const { return FFileWaitMilliseconds; }
  void SetFileWaitMilliseconds(int AValue) { FFileWaitMilliseconds = AValue; }

  // Settings --------------------------------------------------------------------
  bool PortOnly() const { return FPortOnly; }
  void SetPortOnly(bool AValue) { FPortOnly = AValue; }
  bool NameOnly() const { return FNameOnly; }
  void SetNameOnly(bool AValue) { FNameOnly = AValue; }
  bool ShowFullCountryName() const { return FShowFullCountryName; }
  // Rebuilds the sorted port list when the setting changes or the list was not
  // built for the loaded table yet.
  void SetShowFullCountryName(bool AValue);
  bool ShowPortGMTTime() const { return FShowPortGMTTime; }
  void SetShowPortGMTTime(bool AValue) { FShowPortGMTTime = AValue; }
  ItmPortFileDownload* Communicator() const { return FCommunicator; }
  void SetCommunicator(ItmPortFileDownload* AValue) { FCommunicator = AValue; }
  ItmPTDUserInterface* UserInterface() const { return FUserInterface; }
  void SetUserInterface(ItmPTDUserInterface* AValue) { FUserInterface = AValue; }

  TmvPTDLoadProgressEvent OnLoadProgress;
  TmvNotifyEvent OnCreateSortedPortListCompleted;
  TmvNotifyEvent OnDuplicatePortName;  // declared for callers; never raised

  // Lists -------------------------------------------------------------------------
  // The upper-case names of the name list, in its sorted order.
  QStringList PortStringList() const;
  int PortCount() const { return int(FNameList.size()); }
  int CountryCount() const { return int(FCountryList.size()); }
  int RoutingPointCount() const { return int(FRoutingPointList.size()); }
  int PortIdCount() const { return int(FPortIdList.size()); }
  // Every record read, in file order (routing points too).
  int RecordCount() const { return int(FPorts.size()); }
  PPTD_PORT GetRecord(int AIndex) const;
  int MapCount() const { return FMapCount; }
  int TurnCount() const { return FTurnCount; }
  // Display names of the sorted port list and the record behind each.
  const QStringList& SortedPortList() const { return FSortedNames; }
  PPTD_PORT GetSortedPort(int AIndex) const;
  // The message of the last failed load ("Different file version.", ...).
  QString LastError() const { return FLastError; }

  // Operations --------------------------------------------------------------------
  // Locates, copies or downloads the file, loads it and sets ShowFullCountryName.
  // A user copy that does not read is renamed "ports.ptd.damaged" and replaced by
  // the installed copy, and StartUpNotice names both for the caller to show; False
  // (LastError says why) only when neither reads.
  bool LoadAndSetPortList(bool AShowFullCountryName);
  // What the last LoadAndSetPortList has to tell the user; empty when nothing.
  QString StartUpNotice() const { return FStartUpNotice; }
  // The program never writes a port table: always False.
  bool CreateFile(TtmSQLConnection* DBConnection, const QString& AFileName,
                  bool Overwrite) override;
  // Waits (with the message loop running) until the file is free, then reads it.
  bool LoadFromFile(const QString& AFileName, bool AAES256Encrypt) override;
  void UnLoad() override;

  // Downloads a replacement into "ports_tmp.ptd", checks it (size, decipher,
  // inflate, version, counts, bounds) and puts it in place of "ports.ptd" by
  // one rename. Touches no loaded data and shows nothing, so that it may run on
  // a worker thread; the caller shows FailureMessage and reloads.
  // The size floor (kMinDownloadSize) guards the update of an existing table;
  // the first table at start-up (AFirstTable) is taken on the other checks alone.
  TmvPortDownloadResult DownloadPortFile(const TmvTransferPercent& AOnPercent,
                                         const TmvTransferEnd& AOnEnd,
                                         const std::atomic<bool>* ACancel,
                                         bool AFirstTable = false) const;
  // After DownloadPortFile, on the UI thread: shows the failure, or reloads the
  // replaced file. True exactly when the new table is loaded.
  bool FinishPortUpdate(const TmvPortDownloadResult& AResult, bool AShowFullCountryName,
                        bool AShowUpdateMsg);
  // Both of the above in one call.
  bool UpdatePortList(bool AShowFullCountryName, bool AShowUpdateMsg);

  // Look-ups ------------------------------------------------------------------------
  // The first record of a name (compared without regard to case), or none.
  PPTD_PORT GetPort(const QString& APortName) const;
  // The record of a name that lies in a country: ACountry is its two-letter
  // code or its country name, without regard to case. Where no record of that
  // name lies there, the one record qualified from the name ("SYDNEY (NS)" for
  // "SYDNEY") that does; none when there is no such record or several.
  PPTD_PORT GetPortOfCountry(const QString& APortName, const QString& ACountry) const;
  // Whether a text names a country of the table: some record's two-letter code
  // or country name, without regard to case.
  bool IsCountry(const QString& ACountry) const;
  // The table's look-up of index names: a port that the table shows under
  // another name than the World Port Index ("BUSAN" for the index's "PUSAN"),
  // by the index's name, without regard to case. Records that share an index
  // name are listed as shared names are named: the largest harbour under the
  // bare index name, each other one with its country code ("PUERTO CALDERA
  // (CL)"), equal harbours all with theirs. Of several ports listed under one
  // name the first; none for a table without the look-up. These names are in
  // no list.
  PPTD_PORT GetPortByIndexName(const QString& AIndexName) const;
  // The one port of an index name that lies in a country (code or country
  // name, as GetPortOfCountry), else the one listed under the index name with
  // a country code that does ("PUERTO CALDERA", "Chile" finds the port listed
  // as "PUERTO CALDERA (CL)"); none when none or several do.
  PPTD_PORT GetPortOfCountryByIndexName(const QString& AIndexName, const QString& ACountry) const;
  // The index names that the look-up holds.
  int IndexNameCount() const { return int(FIndexNames.size()); }
  PPTD_PORT GetPortByID(int AID) const;
  PPTD_PORT GetPortByWPID(int AWPID) const;
  PPTD_COUNTRY GetCountry(const QString& ACountryName) const;
  PPTD_PORT GetPortByIndex(int AIndex) const;
  PPTD_COUNTRY GetCountryByIndex(int AIndex) const;
  bool IsRoutingPoint(int AWPID) const;

  // Display names -------------------------------------------------------------------
  QString GetDisplayPortName(const _PTD_PORT& APort) const;
  // The same with the two settings given instead of the component's.
  QString GetDisplayPortName(const _PTD_PORT& APort, bool AShowPortGMTTime,
                             bool AShowFullCountryName) const;
  // The list display name (sorted port list).
  QString GetListPortName(const _PTD_PORT& APort) const;
  // " [+09:00]" form of a time zone in hours.minutes, without the brackets.
  static QString FormatTimeZone(double ATimeZone);
  // Rebuilds the sorted port list: by the base of the record's name (the name
  // without a closing group: LAGOS for "LAGOS (GR)"), then the record that
  // bears the bare name before its namesakes, then by country code, then by
  // list display name. So the first entry that a typed base name finds is the
  // port that owns it, and where none owns it ("ROTA (ES)", "ROTA (MP)") the
  // same port whether the list shows country codes or country names.
  void CreateSortedPortList();

 private:
  bool WaitUntilFileFree(const QString& AFileName);
  // The user copy that did not read goes aside; the installed copy is put in its
  // place and loaded.
  bool ReplaceDamagedCopy();
  bool ReadPTDFile(const QString& AFileName, bool AAES256Encrypt);
  void ShowError(const QString& AText) const;
  void ShowInfo(const QString& AText) const;
  void Terminate() const;
  PPTD_COUNTRY AddCountry(const QString& AName, const QString& ACode2);
  // Fetches one address into the temporary file and checks it.
  bool FetchAndCheck(const QString& AURL, const TmvTransferPercent& AOnPercent,
                     const TmvTransferEnd& AOnEnd, const std::atomic<bool>* ACancel,
                     bool ASizeFloor) const;

  QString FUserFolder;
  QString FInstalledFolder;
  int FFileWaitMilliseconds = 3000;
  bool FPortOnly = false;
  bool FNameOnly = false;
  bool FShowFullCountryName = false;
  bool FShowPortGMTTime = false;
  ItmPortFileDownload* FCommunicator = nullptr;
  ItmPTDUserInterface* FUserInterface = nullptr;
  QString FLastError;
  QString FStartUpNotice;

  // The texts of a record, decoded once per load.
  struct TPortTexts {
    QString Name, CountryName, Code2;
  };
  // The texts of a loaded record from the cache, of any other record decoded.
  TPortTexts TextsOf(const _PTD_PORT& APort) const;

  // The loaded records; every list points into it. FTexts runs parallel.
  std::vector<_PTD_PORT> FPorts;
  std::vector<TPortTexts> FTexts;
  // Sorted lists: key and record, the first record of a key kept.
  using TKeyedPorts = std::vector<std::pair<QString, PPTD_PORT>>;
  TKeyedPorts FNameList;  // upper-case name
  QHash<QString, PPTD_PORT> FNameIndex;
  // Every record of the name list by upper-case name, and by the upper-case
  // base of a qualified name ("SYDNEY" for "SYDNEY (NS)"), in file order.
  QHash<QString, std::vector<PPTD_PORT>> FNameRecords;
  QHash<QString, std::vector<PPTD_PORT>> FQualifiedRecords;
  // The look-up of index names: upper-case index name -> ports, in file order;
  // and by the base of a qualified one ("PUERTO CALDERA" for "PUERTO CALDERA (CL)").
  QHash<QString, std::vector<PPTD_PORT>> FIndexNames;
  QHash<QString, std::vector<PPTD_PORT>> FQualifiedIndexNames;
  bool IsInCountry(const _PTD_PORT& APort, const QString& ACountry) const;
  // The upper-case codes and country names of the records.
  QSet<QString> FCountryKeys;
  QHash<int, PPTD_PORT> FPortList;          // by WPID
  QHash<int, PPTD_PORT> FPortIdList;        // by ID, name type "P"
  QHash<int, PPTD_PORT> FRoutingPointList;  // by WPID, name type "R"
  std::vector<std::unique_ptr<_PTD_COUNTRY>> FCountryList;  // sorted by upper-case name
  QHash<QString, PPTD_COUNTRY> FCountryIndex;
  int FMapCount = 0;
  int FTurnCount = 0;
  QStringList FSortedNames;
  std::vector<PPTD_PORT> FSortedPorts;
  // The sorted list was built from the loaded table with the current setting.
  bool FSortedListCurrent = false;
};
