#pragma once

// TmvcxListViewforVesselList: the list of vessels that opens under an edit
// control while the user types a vessel name.
//
// - FilterList fills it through the vessel-list client's name filter (the
//   vessels whose name starts with the text, letter case ignored; an empty text
//   matches none), sorted by name: each row the name, the DWT as "#,##0" and
//   the vessel's ID as its data. A row holds no pointer into the client's list,
//   so a reload of that list leaves no row pointing at a freed vessel.
// - ShowList hides the list, then, only while a window of the program is
//   active and some vessel matches, places it directly under the edit control,
//   left-aligned with it (plus the margins), inside the given parent (else the
//   control's parent), sized as ForVesselListData says, in front, with its
//   first row selected.
// - It is made hidden, read-only, out of the Tab order (a click still gives it
//   the keyboard focus), in whole rows, with the selection drawn as strongly
//   without the focus as with it, and with the columns "Vessel Name" (190) and
//   "DWT" (65, centred); its header does not sort.
// - It never outlives the editor it was shown under: when that editor is
//   hidden or freed (the cell's edit ended) the list hides, unless it holds the
//   keyboard focus itself (the user is clicking into it); a list that then
//   loses the focus hides too. A list hidden while it holds the focus gives the
//   focus back to the editor, or to the grid that held it.

#include <QPointer>
#include <QTreeWidget>

class TmvVLS;

// Where and how large the list is shown.
class TForVesselListData {
 public:
  // The vessel-list client whose list is filtered; not owned.
  TmvVLS* VLSModel = nullptr;
  int Height = 71;
  int Width = 150;
  // Offsets from the edit control's left edge and from below its bottom edge.
  int LeftMargin = 0;
  int TopMargin = 0;
};

class TmvcxListViewforVesselList : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int kNameColumnWidth = 190;
  static constexpr int kDWTColumnWidth = 65;

  explicit TmvcxListViewforVesselList(QWidget* AParent = nullptr);
  ~TmvcxListViewforVesselList() override;

  TForVesselListData& ForVesselListData() { return FForVesselListData; }
  const TForVesselListData& ForVesselListData() const { return FForVesselListData; }

  // Hides the list and removes its rows.
  virtual void HideList();
  // Refills the rows for AText; True when at least one vessel matches. False
  // (and no rows) without a client.
  bool FilterList(const QString& AText);
  // See the header's contract.
  void ShowList(const QString& AText, QWidget* AEditControl, QWidget* AParent);

  int RowCount() const { return topLevelItemCount(); }
  // The selected row; -1 when none is.
  int SelectedIndex() const;
  // The vessel ID a row carries; 0 outside the rows.
  int RowVesselID(int ARow) const;
  // The edit control the list was last shown under (none once it is gone).
  QWidget* EditControl() const { return FEditControl; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

 private:
  // Follows AEditControl (hidden or freed: the list goes) instead of the one before.
  void Watch(QWidget* AEditControl);
  // The edit control gone or hidden while the list is up.
  void EditControlEnded();
  void KeepSelectionColours();

  TForVesselListData FForVesselListData;
  QPointer<QWidget> FEditControl;
  // Where the focus goes back to when the list hides while holding it.
  QPointer<QWidget> FFocusReturn;
  bool FIsHiding = false;
};
