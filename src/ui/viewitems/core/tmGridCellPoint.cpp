/*
 * Holds a grid cell's address as four plain integers and renders it as text, taking the view's
 * name from one process-wide table filled by Register and cleared by Unregister.
 */
#include "ui/viewitems/core/tmGridCellPoint.h"

#include <QHash>

namespace {
QHash<std::int32_t, QString>& Names() {
  static QHash<std::int32_t, QString> names;
  return names;
}
}  // namespace

void TtmrGridCellPoint::Init(std::int32_t AGridView, std::int32_t ARecordIndex,
                             std::int32_t AItemIndex, std::int32_t AGridIndex) {
  FGridView = AGridView;
  FRecordIndex = ARecordIndex;
  FItemIndex = AItemIndex;
  FGridIndex = AGridIndex;
}

QString TtmrGridCellPoint::ToString() const {
  const QString head = QStringLiteral("[%1] %2, %3")
                           .arg(TtmGridViewNames::Name(FGridView))
                           .arg(FRecordIndex)
                           .arg(FItemIndex);
  // With view 2 registered as "Ports", record 4 and item 1 give "[Ports] 4, 1"; grid 0 makes it
  // "[Ports] 4, 1, 0".
  return FGridIndex == -1 ? head : head + QStringLiteral(", %1").arg(FGridIndex);
}

void TtmGridViewNames::Register(std::int32_t AGridView, const QString& AName) {
  // Name answers "NULL" for a negative index before it looks here, so such an entry could not be
  // found.
  if (AGridView >= 0) Names().insert(AGridView, AName);
}

void TtmGridViewNames::Unregister(std::int32_t AGridView) { Names().remove(AGridView); }

QString TtmGridViewNames::Name(std::int32_t AGridView) {
  if (AGridView < 0) return QStringLiteral("NULL");
  const auto it = Names().constFind(AGridView);
  return it == Names().cend() ? QString::number(AGridView) : *it;
}
