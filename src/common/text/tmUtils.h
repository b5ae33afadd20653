#pragma once

#include "platform/tmMailHandOff.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Small shared operations of the views, view models and windows: choosing
// between two values, index tests, number formats for grids, tolerant number
// reading, the program and print-template folders, the memory report and mail
// hand-off. (Putting text on the clipboard needs widgets: TtmUtilsWidgets.)
class TtmUtils {
 public:
  // The true value when the condition holds, else the false value.
  static bool IfThen(bool condition, bool trueValue, bool falseValue);
  static qint32 IfThen(bool condition, qint32 trueValue, qint32 falseValue);
  static QString IfThen(bool condition, const QString& trueValue, const QString& falseValue);
  template <typename T>
  static T IfThen(bool condition, const T& trueValue, const T& falseValue) {
    return condition ? trueValue : falseValue;
  }

  // 0 <= index < count, or 0 <= index <= count with allowAtCount (an insert
  // position).
  static bool IsAvailableIndex(qint32 index, qint32 count, bool allowAtCount = false);

  // Display format of amounts (a comma asks for thousands separators): 0 gives
  // ",0", 1 ",0.0", 3 ",0.000", any other ",0.00".
  static QString GetCurrencyFormat(qint32 decimalPlaces);
  // Edit format: 0 gives "0", 1 "0.0", 3 "0.000", any other "0.00".
  static QString GetEditFormat(qint32 decimalPlaces);

  // A text with "," or "." as decimal separator (an empty text is 0). False,
  // value untouched, when it is no number.
  static bool DotStrToFloat(const QString& text, double& value);
  static double DotStrToFloatDef(const QString& text, double defaultValue);

  // The folder of the program file, without a trailing separator.
  static QString GetExecutionDirectoryPath();
  // Print templates lie beside the program.
  static QString GetPrintTemplateDirectoryPath();
  static QString GetPrintTemplateDirectoryFile(const QString& fileName);

  // The memory report for the log: one record with "UsePercentage" and the
  // physical, page-file and virtual totals and free amounts in KB.
  static QString GetMemoryStr();

  // Hands a mail with the attachments to the user's mail program for review
  // (its compose window, else a mailto link). An attachment that does not
  // exist sets the global error record to the not-found-file error and gives
  // False before any mail program is touched; without a mail program the
  // record reads "Not found Mail Client.". windowHandle names the owner window
  // (0 for none). Whether a mail program took the mail is known only later: when
  // none did, the record reads "Not found Mail Client." again as handOff's
  // OnNotTaken is called, the files it names gone (tmMailHandOff.h).
  static bool SendEmail(const QString& subject, const QString& body, quintptr windowHandle,
                        const QStringList& attachments, const tmplatform::TmvMailHandOff& handOff = {});
  // Mails one file: its name is the subject, and the body the name followed by
  // two line breaks.
  static bool SendEmail(const QString& attachmentPath, quintptr windowHandle,
                        const tmplatform::TmvMailHandOff& handOff = {});
  // The text of the error record when no mail program takes a mail.
  static QString NoMailClientText();
};
