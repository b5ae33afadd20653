#pragma once

// The band captions of a banded grid: a static strip above the data rows (the
// grid's column header row is hidden), one header section per band spanning
// the visible columns that stand under it. It follows the columns' widths
// and hidden state; it takes no clicks.

#include <QRect>
#include <QWidget>

class QTableView;
class TtmGridTableModel;

class TtmGridBandStrip : public QWidget {
  Q_OBJECT
 public:
  TtmGridBandStrip(QTableView* AView, const TtmGridTableModel* AModel, QWidget* parent);

  // The band's rectangle in the strip; empty when none of its columns shows.
  QRect BandRect(int ABand) const;
  // The band at a point of the strip, -1 for none.
  int BandAt(const QPoint& APoint) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTableView* FView;
  const TtmGridTableModel* FModel;
};
