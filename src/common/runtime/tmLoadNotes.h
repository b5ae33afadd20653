#pragma once

// What the open of a workbook that went through only in part leaves for the user,
// beside the error record of a failed one: the storage notes the sheets of an older
// file that it could not read and left out, and the save that replaced the file by its
// converted workbook notes where the file as it was is kept. The window that opens
// workbooks clears the notes before an open and tells them after it. Each thread has
// its own notes, as it has its own error record.

#include <QString>
#include <QStringList>

struct TtmLoadNotes {
  // The sheets left out, as the user knows them: 'sheet 2 "Voyage B"', in file order.
  QStringList LeftOutSheets;
  // The copy of a file that its converted workbook replaced (in its backup folder).
  QString KeptSource;

  void Clear() { *this = TtmLoadNotes{}; }
};

extern thread_local TtmLoadNotes GlobalLoadNotes;
