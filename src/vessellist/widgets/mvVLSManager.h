#pragma once

// TVLSManagerForm: the modal window "Vessel Manager" in which the user works on
// the shared vessel list: browsing it by folders or by a search, creating,
// editing, deleting, printing and mailing vessels, moving them between
// folders, importing old vessel files, sharing, reloading the list from the
// service and, in select mode, picking one vessel for the sheet.
//
// - It owns the grid, the folder tree, the search panel and the window-size
//   memory; every operation on the list goes through its presenter, which
//   drives the window back through InfVLSManagerInterface.
// - The grid is read-only, rows ordered by Right (own vessels, then "Read",
//   then "Write"; list order within each), whole rows selected, several at once.
//   A row added outside a batch goes straight to its place; rows added in a batch
//   are appended and ordered once when the batch ends, so a fill takes n log n.
// - The folder tree is kept between openings in the user's tree file
//   (<application data>/Mavrel/<user id>.vt1): UTF-8 after a byte-order mark,
//   one line per node in pre-order, a tab per level, CR LF. A file without a
//   mark is read in the 8-bit code page setting. A damaged file is reported
//   and the tree is built from the vessels' folders; it is rewritten at close.
// - The size is remembered under HKEY_CURRENT_USER "Software\Mavrel\Mavrel
//   Common" ("VesselManagerWidth", "VesselManagerHeight").
// - Every box and dialog goes through the modal backend. The steps behind the
//   tool bar, the tree's menu and the drop are public, so that tests call them.

#include "common/types/mvTypesForGEO.h"
#include "ui/tmForm.h"
#include "vessellist/widgets/mvVLSManagerInterface.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TmvSignIn;
class TmvToolTips;
class TmvVLS;
class TmvVLSManagerPresenter;
class TtmGridStyler;
class TtmGridTableModel;
struct TVLSManagerRows;

class TVLSManagerForm : public TtmSubForm, public InfVLSManagerInterface {
  Q_OBJECT
 public:
  static const QString kRegistryKey;
  static constexpr int kMinWidth = 950;
  static constexpr int kMinHeight = 530;
  static constexpr int kHintPause = 10000;
  // The grid's columns, in order (hidden ones keep their place).
  enum TColumn {
    colSEQ, colGrant, colID, colVesselName, colDWT, colDraft, colFlag, colBuilt,
    colGearDesc, colLOA, colBeam, colGRT, colCreator, colCount
  };
  // A tree file's nodes: level and caption, in pre-order.
  using TTreeLines = QList<QPair<int, QString>>;

  explicit TVLSManagerForm(QWidget* AOwner = nullptr);
  ~TVLSManagerForm() override;

  // Configuration before the window is shown.
  void SetVLS(TmvVLS* AVLS);
  void SetSignIn(TmvSignIn* ASignIn);
  void SetIsHideVesselHireCEVILOHC(bool AValue);
  void SetIsSelectMode(bool AValue);
  // The vessel picked in select mode (the list's own); nullptr until a pick.
  TmvVesselData* GetSelectedVessel() const { return FSelectedVessel; }
  TmvVLSManagerPresenter* Presenter() const { return FPresenter.get(); }

  // InfVLSManagerInterface
  void ClearVessels() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void AddVessel(TmvVesselData* AVessel) override;
  void UpdateFocusedVessel(TmvVesselData* AVessel) override;
  void FocusFirstVessel() override;
  void AdjustSize() override;
  void ShowTotal() override;
  void ShowVesselOwner(TmvVesselData* AVessel) override;
  int GetFocusedVesselID() override;

  // Tree file --------------------------------------------------------------------
  // The user's tree file; empty for an id that names no file.
  static QString TreeFileName(const QString& AUserID);
  // The file's bytes as nodes: a byte-order mark honoured (else the 8-bit code
  // page), CR, LF or CR LF, each leading tab or blank one level. False, with
  // the message in AError, for a line more than one level below the one before.
  static bool ParseTreeFile(const QByteArray& ABytes, TTreeLines& ALines, QString& AError);
  static QByteArray FormatTreeFile(const TTreeLines& ALines);
  // The tree's nodes in pre-order, and the tree made anew from nodes.
  TTreeLines TreeLines() const;
  void SetTreeLines(const TTreeLines& ALines);

  // Steps -------------------------------------------------------------------------
  // The opening steps (run at the first show).
  void OpenWindow();
  // Completes the tree with the vessels' folders under "Vessel Data".
  void SearchVesselList();
  void ShowSelectedFolder();
  QString SelectedFolder() const;
  bool SelectFolder(const QString& ACaption);
  // The tree's menu for the node under the mouse (nullptr: none).
  void PreparePopup(QTreeWidgetItem* AItem);
  void NewFolder();
  void RenameFolder();
  void DeleteFolder();
  // A label edit confirmed with AText.
  void FolderEdited(QTreeWidgetItem* AItem, const QString& AText);
  void MoveShownVesselsToFolder(const QString& AFolderName);
  bool MoveVesselsToFolder(const QList<TmvVesselData*>& AVessels, const QString& AFolderName, bool ASaveXML);
  // The selected grid rows dropped on the folder node.
  void DropOnFolder(QTreeWidgetItem* ATarget);
  void ShowSearchPage();
  void ShowFoldersPage();
  void Search();
  void ClearSearch();
  void NewVessel();
  void EditVessel();
  void SelectData();
  void DeleteVessel();
  void SendMail();
  void Print();
  void ShareManager();
  void Refresh();
  void CleanUpdate();
  void ImportVesselFiles();
  void DeleteAllVessels();
  // The mouse over a cell of the grid (row -1: not over a data cell).
  void HoverCell(int ARow, int AColumn, const QPoint& AGlobalPos);
  void HintTimerTick();

  // Parts, for the tests.
  QTableView* Grid() const { return FGrid; }
  QTreeWidget* Tree() const { return FTree; }
  QStackedWidget* Pages() const { return FPages; }
  QLabel* StatusPanel(int AIndex) const { return FStatus[size_t(AIndex)]; }
  QAction* Action(const QString& AName) const;
  QMenu* TreePopup() const { return FPopup; }
  QLineEdit* SearchEdit(const QString& AName) const;
  QTimer* HintTimer() const { return FHintTimer; }
  QTimer* RefreshTreeTimer() const { return FRefreshTreeTimer; }
  TmvToolTips* Hint() const { return FHint; }
  bool IsHintShown() const { return FIsHintShown; }
  int RowCount() const;
  // A cell's text as the grid shows it.
  QString CellText(int ARow, int AColumn) const;
  // The rows' vessel IDs, in grid order.
  QList<int> RowIDs() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildSearchPage();
  void BuildToolBar();
  void CreateTreeFolder();
  void SaveOnClose();
  void RestoreSize();
  void LoadTreeFile();
  void SelectedRowsChanged();
  TmvVesselData* FocusedVessel() const;
  void WriteRow(int ARow, const TmvVesselData& AVessel, bool AWithGrant);
  // Orders the rows appended in a batch by Right (list order within).
  void OrderRows() const;
  void AfterRefreshLoad();
  void ReloadModel();
  QTreeWidgetItem* RootNode() const;

  std::unique_ptr<TmvVLSManagerPresenter> FPresenter;
  std::unique_ptr<TVLSManagerRows> FRows;
  std::unique_ptr<TtmGridStyler> FStyler;
  TmvVesselData* FSelectedVessel = nullptr;
  bool FIsHintShown = false;
  int FHintRecord = -1;
  int FHintColumn = -1;
  bool FIsSelectMode = false;
  bool FIsOpened = false;
  int FUpdateDepth = 0;
  bool FFocusFirstPending = false;
  // Rows appended in a batch out of Right order, to be ordered before use.
  mutable bool FRowsUnordered = false;
  // Where the left button went down on the grid (a drag starts from there).
  QPoint FPressAt;

  TtmGridTableModel* FModel = nullptr;
  QTableView* FGrid = nullptr;
  QTreeWidget* FTree = nullptr;
  QStackedWidget* FPages = nullptr;
  QToolBar* FToolBar = nullptr;
  QMenu* FPopup = nullptr;
  std::array<QLabel*, 2> FStatus{};
  QTimer* FRefreshTreeTimer = nullptr;
  QTimer* FHintTimer = nullptr;
  QTimer* FDelayOutlookTimer = nullptr;
  TmvToolTips* FHint = nullptr;
};
