#pragma once

// The band captions of a banded grid: a static strip above the data rows (the
// grid's column header row is hidden), one header section per band spanning
// the visible columns that stand under it. With second-level bands the strip
// has two caption rows (see TtmGridBand). It follows the columns' widths and
// hidden state; it takes no clicks.

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QTableView;
class TtmGridTableModel;

class TtmGridBandStrip : public QWidget {
  Q_OBJECT
 public:
  TtmGridBandStrip(QTableView* AView, const TtmGridTableModel* AModel, QWidget* parent);

  // 2 when some band stands under another, else 1.
  static int LevelCount(const TtmGridTableModel* AModel);
  // The band's rectangle in the strip; empty when none of its columns shows.
  QRect BandRect(int ABand) const;
  // The band at a point of the strip, -1 for none.
  int BandAt(const QPoint& APoint) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool HasChildren(int ABand) const;
  // Whether the column stands under the band (directly or through a second-level band).
  bool IsUnder(int AItem, int ABand) const;
  QRect ColumnsRect(int ATop, int AHeight, const std::function<bool(int AItem)>& AIsIn) const;
  void PaintSection(QPainter& APainter, const QRect& ARect, const QString& ACaption);

  QTableView* FView;
  const TtmGridTableModel* FModel;
};
