#pragma once

// The address of one cell across all grids of a window: the grid view (an index
// that the window registers with a name, -1 for none), the data record, the column
// and, where a view holds several grids, the grid. It travels with undo points, so
// it holds no object.

#include <QString>

#include <cstdint>

struct TtmrGridCellPoint {
  std::int32_t FGridView = -1;
  std::int32_t FRecordIndex = -1;
  std::int32_t FItemIndex = -1;
  std::int32_t FGridIndex = -1;

  void Init(std::int32_t AGridView = -1, std::int32_t ARecordIndex = -1,
            std::int32_t AItemIndex = -1, std::int32_t AGridIndex = -1);
  // "[name] record, item", with ", grid" added when the grid index is set; "NULL"
  // stands for no view.
  QString ToString() const;

  bool operator==(const TtmrGridCellPoint&) const = default;
};

// The names under which the windows register their grid views (UI thread only).
class TtmGridViewNames {
 public:
  static void Register(std::int32_t AGridView, const QString& AName);
  static void Unregister(std::int32_t AGridView);
  // The registered name, "NULL" for -1, the index in decimal when none is registered.
  static QString Name(std::int32_t AGridView);
};
