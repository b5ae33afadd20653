#pragma once

// An option page of the options dialog (general, personal information, navigation,
// canal): it shows its part of the option record and gives it back. The pages are
// installed into the dialog by their owner; a tab without a page stays empty and
// disabled, and the dialog keeps the stored part of that page when it saves.

#include "common/types/tmType.h"

class QWidget;

enum class TtmeOptionPage { tmeOpGeneral = 0, tmeOpPersonal, tmeOpNavigation, tmeOpCanal, tmeOpNetwork };

class ItmOptionPage {
 public:
  virtual ~ItmOptionPage() = default;
  // The widget shown in the page's tab; the dialog takes it as a child.
  virtual QWidget* PageWidget() = 0;
  // Shows the page's part of the record.
  virtual void SetOptionData(const TtmrOption& AOption) = 0;
  // Writes the page's part into the record and leaves the other parts alone.
  virtual void GetOptionData(TtmrOption& AOption) const = 0;
};
