#pragma once

// The product's plain panels: a borderless panel in the windows' light grey,
// the one-pixel line that marks a grid's left edge beside its data rows, and
// the double-buffered background panel without caption.

#include <QColor>
#include <QPointer>
#include <QWidget>

class IGridSurface;

class TtmPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TtmPanel(QWidget* parent = nullptr);

  QColor Color() const { return FColor; }
  void SetColor(const QColor& AColor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FColor = QColor(242, 242, 242);
};

// A silver line one pixel wide at the grid's left, beside its visible rows.
class TtmGridCellLeftLinePanel : public TtmPanel {
  Q_OBJECT
 public:
  explicit TtmGridCellLeftLinePanel(QWidget* parent = nullptr);

  IGridSurface* GridView = nullptr;
  // The grid control; it shares the panel's parent.
  QPointer<QWidget> Grid;

  // Places the line: at the grid's left, from the grid's top plus the part
  // above its data rows, as high as the visible rows. Nothing when a link is
  // missing.
  void ProcessResize();
};

class TtmBackgroundPanel : public TtmPanel {
  Q_OBJECT
 public:
  explicit TtmBackgroundPanel(QWidget* parent = nullptr);
};
