#pragma once

// The product's port list: bound to the port table (PTD), keeps the selection
// in view with a top-row counter (MoveItemIndex) and opens above the cell when
// the list would reach below ParentForListBox.

#include "ui/port/mvcxListBoxforPortList.h"

#include <QPointer>

class TtmcxListBoxforPortList : public TmvcxListBoxforPortList {
  Q_OBJECT
 public:
  explicit TtmcxListBoxforPortList(QWidget* parent = nullptr);

  int VisibleRowCount = 8;
  QWidget* ParentForListBox() const { return FParentForListBox; }
  void SetParentForListBox(QWidget* AParent) { FParentForListBox = AParent; }
  ItmPortListTable* PTD() const { return ForPortListData().PTDFile; }
  // Hands the table to ForPortListData (none clears it).
  void SetPTD(ItmPortListTable* APTD) { ForPortListData().PTDFile = APTD; }
  int TopRow() const { return FTopRow; }

  // Opens under AControl in ParentForListBox, or above AControl when the list
  // would pass the bottom of ParentForListBox.
  void ShowPortList(const QString& AKeyword, QWidget* AControl);
  void HidePortList() override;
  // Moves the selection by ADelta entries, held inside the list, and scrolls a
  // line at a time so that it stays among the VisibleRowCount shown rows.
  void MoveItemIndex(int ADelta);

 private:
  QPointer<QWidget> FParentForListBox;
  int FTopRow = 0;
};
