#pragma once

#include "sheetview/actions/tmWorkbookActionIds.h"

// Guard event kinds run before (begin) and after (end) an action.
enum class TtmActionBegin { Sheet, Workbook };
enum class TtmActionEnd { Error, Focus, Modal };

// One row of the action table.
struct TtmWorkbookActionRow {
  TtmWorkbookActionId Id;
  const char* Name;
  const char* Caption;
  const char* Hint;  // empty: none
  const char* Category;
  const char* ShortCut;  // portable key text, empty: none
  TtmActionBegin Begin;
  TtmActionEnd End;
  bool IsAvailable;  // False while the subsystem behind the command is missing
};

// The row of an action; rows are in the order of the ids.
const TtmWorkbookActionRow& WorkbookActionRow(TtmWorkbookActionId AId);
