#pragma once

// The abstract sheet tab strip: the list of tab items (UID, voyage name) that the
// presenter fills and the save and print choosers read back in tab order, and the
// events through which every sheet operation is asked for (a drag too: the strip
// keeps no order of its own, the workbook's sheets are moved when a drag ends). The
// strip knows nothing of the sheets beyond UID and caption.

#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include <QStringList>

#include <functional>
#include <vector>

using TtmSheetTabAddEvent = std::function<void(QString& AUID, QString& ATitle, bool& IsSuccess)>;
using TtmSheetTabInsertEvent =
    std::function<void(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess)>;
using TtmSheetTabDeleteEvent = std::function<void(const QString& AUID, bool& IsSuccess)>;
using TtmSheetTabSelectEvent = std::function<void(const QString& AUID, bool& IsSuccess)>;
// A tab dragged to a new place: its sheet goes to AIndex in the workbook.
using TtmSheetTabMoveEvent = std::function<void(const QString& AUID, int AIndex, bool& IsSuccess)>;
using TtmSheetTabTitleChangedEvent =
    std::function<void(const QString& AUID, const QString& ATabTitle, bool& IsSuccess)>;
using TtmSheetTabDuplicateEvent =
    std::function<void(const QString& AUID, int ADuplicateItemIndex, bool& IsSuccess)>;
using TtmSheetTabNotifyEvent = std::function<void(QObject* ASender)>;
using TtmSheetTabGetItemProgressEvent = std::function<void(int AIndex, int ACount)>;
using TtmSheetTabGetDuplicateItems = std::function<void(QStringList& AItems)>;

class TtmSheetTabCustomView : public TtmView {
  Q_OBJECT
 public:
  static constexpr int kItemCapacity = 150;

  explicit TtmSheetTabCustomView(QWidget* AParent = nullptr);

  TtmSheetTabAddEvent OnAddItem;
  TtmSheetTabInsertEvent OnInsertItem;
  TtmSheetTabInsertEvent OnCopyItem;
  TtmSheetTabDeleteEvent OnDeleteItem;
  TtmSheetTabSelectEvent OnSelectItem;
  TtmSheetTabMoveEvent OnMoveItem;
  TtmSheetTabTitleChangedEvent OnChangeItem;
  TtmSheetTabDuplicateEvent OnDuplicateItem;
  TtmSheetTabNotifyEvent OnRemarkClick;
  TtmSheetTabNotifyEvent OnPropertiesClick;
  TtmSheetTabGetItemProgressEvent OnGetItemProgress;
  TtmSheetTabGetDuplicateItems OnGetDuplicateItems;

  void AddItem(const TtmrSheetViewSet& AItem) { FItemList.push_back(AItem); }
  void ClearItems() { FItemList.clear(); }
  int ItemCount() const { return int(FItemList.size()); }
  // False for an index outside the list; otherwise the item, and the progress event
  // (index, count) fires.
  bool GetItem(int ATabIndex, TtmrSheetViewSet& AItem);

  // The new-tab command (as a click on the new-tab button).
  virtual void AddNewItem() = 0;
  // Rebuilds the item list from the tabs in their visual order.
  virtual void UpdateItems() = 0;
  // "Copy Sheet" on the current tab.
  virtual void CopyItem() = 0;
  // The current tab's caption becomes AName.
  virtual void ChangeItemName(const QString& AName) = 0;
  // Selects the tab of that UID: the active sheet's, after every activation.
  virtual void SelectItem(const QString& AUID) = 0;

 protected:
  std::vector<TtmrSheetViewSet> FItemList;
};
