#pragma once

#include "ui/grid/tmGridSurface.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The editor a column edits with.
enum class TtmeGridEditorKind {
  tmeGekLabel,      // shows only
  tmeGekText,       // plain text
  tmeGekCurrency,   // number line edit
  tmeGekCombo,      // fixed list
  tmeGekButton,     // text with a button
  tmeGekImageCombo  // a check mark, toggled by a click
};

// One column of a section's column table. Its position in the table is its
// item index; hidden columns stay in the table so indexes never shift.
struct TtmGridColumn {
  QString Caption;
  QString AlternateCaption;  // the header's tip: a "#MSG" keyword or a text
  QString DisplayFormat;  // numbers through FormatFloat; empty: the cell's text
  TtmeGridEditorKind Editor = TtmeGridEditorKind::tmeGekText;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
  int Cap = 0;            // longest text the editor takes; 0 for no cap
  QStringList Items;      // the fixed list of a combo column
  bool Hidden = false;
  int Width = 80;
  int Band = -1;          // the band the column stands under; -1 for none
  // The figure a number editor opens with ("0", "0.0000"; FormatFloat);
  // empty: the value as it is.
  QString EditFormat;
  // A drop-down column whose editor opens, with its list dropped down, as soon
  // as the user's key or click enters the cell.
  bool ImmediateDropDown = false;
  // A drop-down column whose button every cell shows.
  bool ButtonAlwaysShown = false;
  // A number column where a figure the user types is raised even when it
  // equals the stored one: typing it states it (a price typed as 0 over a
  // shown 0 is a price given, not one left out). Elsewhere an unchanged
  // figure raises nothing.
  bool RaisesTypedFigure = false;
  // The column's cells merge over the consecutive records of one group (the
  // grid's MergeGroup), as one cell showing the group's first visible record.
  bool IsMerged = false;
  // The column shows port display names ("NAME (CC) [+hh:mm]"): a name too
  // long for its cell is shortened in its name, its time-zone offset stays whole.
  bool IsPortName = false;
};

// A band of a banded grid: a caption over the columns that name it, with its
// own tip (a "#MSG" keyword or a text). A grid with second-level bands shows
// two caption rows: a second-level band names its top-level band as Parent
// and stands under it; a top-level band without second-level bands fills both
// rows, and a column named directly under a top-level band that has some
// stands under a blank caption in the second row.
struct TtmGridBand {
  QString Caption;
  QString AlternateCaption;
  int Parent = -1;
};

// The rows a grid shows, as the table model sees them.
class ITmGridRows {
 public:
  virtual ~ITmGridRows() = default;
  virtual int RowCount() const = 0;
  // The cell of a column, or nullptr where the column has no cell.
  virtual const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const = 0;
  // Raises the row's change with the new value in the one cell marked changed,
  // through the change pipeline; stores nothing.
  virtual bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) = 0;
};

// The rows of one view-set type: one cell accessor per column of the table
// (empty for a column without cell) and the frame's change handlers.
template <typename T>
class TtmGridRows : public ITmGridRows {
 public:
  using Accessor = std::function<TtmrViewSet&(T&)>;

  QList<Accessor> Cells;
  std::vector<T> Rows;
  TtmChangeNotifyEvent OnChangeNotify;
  TtmViewChangeEvent<T> OnChange;

  int RowCount() const override { return int(Rows.size()); }
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override {
    if (ARecordIndex < 0 || ARecordIndex >= RowCount() || AItemIndex < 0 ||
        AItemIndex >= Cells.size() || !Cells[AItemIndex]) {
      return nullptr;
    }
    return &Cells[AItemIndex](const_cast<T&>(Rows[size_t(ARecordIndex)]));
  }
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    if (!Cell(ARecordIndex, AItemIndex)) return false;
    const TtmBuildViewSet<T> build = [&](int ARecord, T& ASet) {
      if (ARecord != ARecordIndex) return false;
      ASet = Rows[size_t(ARecord)];
      TtmrViewSet& cell = Cells[AItemIndex](ASet);
      if (AValue.isNull() || (AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())) {
        cell.SetNull();
      } else {
        cell.SetVariant(AValue);
      }
      cell.IsChanged = true;
      return true;
    };
    return TtmViewUtils::NotifyEvent<T>(AGrid, OnChangeNotify, build, OnChange);
  }
};
