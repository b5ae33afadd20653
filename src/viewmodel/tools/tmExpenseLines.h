#pragma once

// The named cost lines of the port-charge and other-expense tools. Each line keeps in
// its ViewProperty text whether the user entered a cost ("ExistCost" of the tool's
// element): a cost of 0 that was entered shows as 0, one never entered stays empty.

#include "ui/viewitems/core/tmViewType.h"
#include "viewmodel/tmViewDB.h"

struct TtmrItemData;

// The ExistCost flag of one line, under the element AElement.
class TtmExistCostViewDB : public TtmItemViewDB<bool> {
 public:
  TtmExistCostViewDB(const QString& AElement, QObject* AOwner = nullptr);

  bool IsExistCost(const QString& AViewProperty);
  void SetExistCost(QString& AViewProperty, bool AValue);

 protected:
  void LoadItem(const TtmViewDBDictionary& ADictionary, bool& AItem) override;
  void SaveItem(TtmViewDBDictionary& ADictionary, const bool& AItem) override;

 private:
  QString FElement;
};

namespace tmExpenseLines {

// Item := the name; Cost := the cost when it is not 0 or was entered, else empty.
void ReadLine(TtmExistCostViewDB& AViewDB, const TtmrItemData& ALine, TtmrViewSet& AItem,
              TtmrViewSet& ACost);
// Takes the cells marked changed: the name, and the cost with its entered flag (True
// for a cell that is not empty).
void WriteLine(TtmExistCostViewDB& AViewDB, TtmrItemData& ALine, const TtmrViewSet& AItem,
               const TtmrViewSet& ACost);
// No name and no cost shown.
bool IsEmptyLine(TtmExistCostViewDB& AViewDB, const TtmrItemData& ALine);

}  // namespace tmExpenseLines
