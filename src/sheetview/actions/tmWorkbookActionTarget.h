#pragma once

#include "sheetview/actions/tmWorkbookActionIds.h"

#include <QString>

struct TtmrOption;

// What the workbook actions need of the workbook window. The window
// implements it; the action set only routes executions and guard events here.
class ItmWorkbookActionTarget {
 public:
  virtual ~ItmWorkbookActionTarget() = default;
  // True while the window rebuilds its views; every command is ignored then.
  virtual bool IsRefreshing() const = 0;
  // Begin events: commit cell editing, optionally apply the sheet view model,
  // optionally hide the updater window.
  virtual void FlushSheetEvent(bool AIsCancel, bool AIsApply, bool AIsHideUpdater) = 0;
  // End events: show the global error record (nothing when it is clear) and
  // reset it; focus the last focused grid again; whether the session is signed on.
  virtual void ShowErrorRecord() = 0;
  virtual void FocusLastGrid() = 0;
  virtual bool IsSignedOn() const = 0;
  // The work of one action (every action but the two decimal steps).
  virtual void ExecuteAction(TtmWorkbookActionId AId) = 0;
  // Reformats the six sheet views with the given decimal places.
  virtual void ApplyDecimalPlace(int ADecimalPlace) = 0;
};

// The user's options as far as the actions read and write them. Storing
// saves the options and notifies the option observers.
class ItmWorkbookActionOptions {
 public:
  virtual ~ItmWorkbookActionOptions() = default;
  virtual void GetOptionData(TtmrOption& AOption) const = 0;
  virtual void SetOptionData(const TtmrOption& AOption) = 0;
};
