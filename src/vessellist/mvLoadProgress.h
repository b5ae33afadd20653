#pragma once

// What the vessel list needs of its load progress window while it reads, writes
// or synchronises the list: a title, a range, the position after each vessel (or
// the marquee while the service's reply is awaited),
// showing it over the centre of the main window (centred on the primary screen
// without one) and putting it away afterwards. The window itself lives with the
// widgets (TLoadProgressForm); TmvVLS works without one.

#include <QString>

class ItmLoadProgress {
 public:
  virtual ~ItmLoadProgress() = default;
  virtual void SetProcessTitle(const QString& ATitle) = 0;
  virtual void SetProcessMinValue(int AValue) = 0;
  virtual void SetProcessMaxValue(int AValue) = 0;
  // The window decides when a position is worth a repaint.
  virtual void SetProcessPosition(int AValue) = 0;
  // The bar's indeterminate (marquee) mode, while a reply of unknown length is
  // awaited; switched off, the bar shows its range again with its percentage.
  virtual void SetProcessLoading(bool AValue) = 0;
  // Placed over the main window, shown and painted at once.
  virtual void ShowOverMainWindow() = 0;
  virtual void PutAway() = 0;
};
