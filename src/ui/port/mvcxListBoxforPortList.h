#pragma once

// The drop-down list of port names that opens under a port cell while the user
// types. FillPortList lists, in the table's sort order and without limit, the
// sorted-list entries whose text begins with the keyword (case-blind), after
// the port that the table's look-up finds for the whole keyword where no entry
// of it begins with the keyword (an index name such as "St John"); a keyword
// shorter than MinVisualKeywordLength, or no table, lists nothing.
// ShowPortList opens the list under a control, only while the application
// has an active window and something was found. Each entry carries its port
// record (EntryPort) and its whole text as its tip.

#include <QListWidget>

class ItmPortListTable;
struct _PTD_PORT;

// The list's settings.
class TForPortListData {
 public:
  ItmPortListTable* PTDFile = nullptr;  // not owned
  int MinVisualKeywordLength() const { return FMinVisualKeywordLength; }
  // Below 3 stores 3.
  void SetMinVisualKeywordLength(int AValue) { FMinVisualKeywordLength = AValue < 3 ? 3 : AValue; }
  int Width = 150;
  int Height = 71;
  int LeftMargin = 0;
  int TopMargin = 0;

 private:
  int FMinVisualKeywordLength = 3;
};

class TmvcxListBoxforPortList : public QListWidget {
  Q_OBJECT
 public:
  explicit TmvcxListBoxforPortList(QWidget* parent = nullptr);

  TForPortListData& ForPortListData() { return FForPortListData; }
  const TForPortListData& ForPortListData() const { return FForPortListData; }

  // Clears and refills the entries; True when at least one was found.
  bool FillPortList(const QString& AKeyword);
  // Fills the list and opens it under AControl, in AParent (else AControl's
  // parent).
  void ShowPortList(const QString& AKeyword, QWidget* AControl, QWidget* AParent);
  // Hides the list and removes every entry.
  virtual void HidePortList();

  // The port record of an entry, or nullptr.
  const _PTD_PORT* EntryPort(int AIndex) const;
  // The selected entry's record, or nullptr.
  const _PTD_PORT* SelectedPort() const { return EntryPort(currentRow()); }

 private:
  static QListWidgetItem* MakeEntry(const QString& AText, const _PTD_PORT* APort);

  TForPortListData FForPortListData;
};
