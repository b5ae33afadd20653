#pragma once

// TtmcxListViewforVesselList: the program's vessel drop-down list under the
// vessel-name cell (ItmVesselDropDownList), over the maker's list.
//
// - SetVLS takes the program-side vessel list (TtmVLS) and filters its client;
//   any other list, or none, leaves the list hidden at every show.
// - ShowList opens it inside ParentForListBox (else the cell's parent), under
//   the edited cell; the very first show is run twice, so that it opens at the
//   size the first run settled. The rows are refilled from the top, so the
//   remembered top row starts again at 0.
// - It is shown 263 x 140 (the vessel section's list); whenever it is resized
//   or asked to (RecomputeWidth), its width for the next show becomes MinWidth,
//   or MinWidth + VerticalScrollWidth when more rows match than fit (two more
//   fit while a horizontal scroll bar shows; the list never shows one).
// - MoveSelection moves the selected row, held between the first and the last
//   row, and scrolls one row at a time so that it stays among the rows in view,
//   counting the rows scrolled (the remembered top row); HideList clears the
//   rows and that count.
// - A click on a row raises the row click handler.

#include "ui/controls/tmVesselDropDownList.h"
#include "vessellist/tmVLS.h"
#include "vessellist/widgets/mvcxListViewforVesselList.h"

#include <QPointer>

#include <functional>

class TtmcxListViewforVesselList : public TmvcxListViewforVesselList, public ItmVesselDropDownList {
  Q_OBJECT
 public:
  static constexpr int kDefaultMinWidth = 263;
  static constexpr int kDefaultVerticalScrollWidth = 17;
  static constexpr int kHeight = 140;

  explicit TtmcxListViewforVesselList(QWidget* AParent = nullptr);
  ~TtmcxListViewforVesselList() override;

  int VerticalScrollWidth = kDefaultVerticalScrollWidth;
  int MinWidth = kDefaultMinWidth;
  TtmVLS* VLS() const { return FVLS; }
  QWidget* ParentForListBox() const { return FParentForListBox; }
  // The rows scrolled since the list was last filled or hidden.
  int TopRow() const { return FTopRow; }

  using TmvcxListViewforVesselList::ShowList;

  // ItmVesselDropDownList
  void SetVLS(ItmVLS* AVLS) override;
  void SetParentForListBox(QWidget* AParent) override;
  void ShowList(const QString& AText, QWidget* AEditCell) override;
  void HideList() override;
  void MoveSelection(int ADelta) override;
  bool IsListVisible() const override { return isVisible(); }
  bool HasListFocus() const override { return hasFocus(); }
  bool GetSelectedVesselID(int& AVesselID) const override;
  int RowsPerPage() const override;
  void RecomputeWidth() override;
  void SetOnRowClick(const std::function<void()>& AHandler) override { FOnRowClick = AHandler; }

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;

 private:
  int RowHeight() const;

  int FTopRow = 0;
  bool FIsFirstShow = true;
  bool FIsRowClicked = false;
  QPointer<TtmVLS> FVLS;
  QPointer<QWidget> FParentForListBox;
  std::function<void()> FOnRowClick;
};
