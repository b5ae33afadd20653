/*
 * Static helpers without state of their own; the mail functions alone touch shared state, leaving
 * the reason for a failure in GlobalError. The short SendEmail builds subject and body and passes
 * on to the long one, which checks the attachments, then tries a mail composer and after it a
 * mailto link. Number reading is left to mvUtils, and the print-template paths build on the
 * program folder.
 */
#include "common/text/tmUtils.h"

#include "common/text/mvUtils.h"
#include "common/runtime/tmError.h"
#include "common/types/tmRecordDescriptor.h"
#include "common/types/tmUserMessage.h"
#include "platform/tmMail.h"
#include "platform/tmMemoryStatus.h"

#include <QCoreApplication>
#include <QFileInfo>

bool TtmUtils::IfThen(bool condition, bool trueValue, bool falseValue) {
  return condition ? trueValue : falseValue;
}

qint32 TtmUtils::IfThen(bool condition, qint32 trueValue, qint32 falseValue) {
  return condition ? trueValue : falseValue;
}

QString TtmUtils::IfThen(bool condition, const QString& trueValue, const QString& falseValue) {
  return condition ? trueValue : falseValue;
}

bool TtmUtils::IsAvailableIndex(qint32 index, qint32 count, bool allowAtCount) {
  if (index < 0) return false;
  // With count 3, index 3 passes only with allowAtCount. For an empty list that flag lets index 0
  // through and nothing else.
  return allowAtCount ? index <= count : index < count;
}

QString TtmUtils::GetCurrencyFormat(qint32 decimalPlaces) {
  // 2 has no case of its own: it shares the default with negative counts and those above 3, so 4
  // also gives two decimals.
  switch (decimalPlaces) {
    case 0: return QStringLiteral(",0");
    case 1: return QStringLiteral(",0.0");
    case 3: return QStringLiteral(",0.000");
    default: return QStringLiteral(",0.00");
  }
}

QString TtmUtils::GetEditFormat(qint32 decimalPlaces) {
  switch (decimalPlaces) {
    case 0: return QStringLiteral("0");
    case 1: return QStringLiteral("0.0");
    case 3: return QStringLiteral("0.000");
    default: return QStringLiteral("0.00");
  }
}

bool TtmUtils::DotStrToFloat(const QString& text, double& value) {
  return mvUtils::TryStrToFloatAnySeparator(text, value);
}

double TtmUtils::DotStrToFloatDef(const QString& text, double defaultValue) {
  double value = defaultValue;
  // The return value decides, not the content of value, so a failed parse gives defaultValue
  // whatever the parser did to the local.
  return mvUtils::TryStrToFloatAnySeparator(text, value) ? value : defaultValue;
}

QString TtmUtils::GetExecutionDirectoryPath() {
  // applicationDirPath needs a living application object. Without one the Linux link to the
  // running binary is resolved, and canonicalPath gives the folder of its target.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString TtmUtils::GetPrintTemplateDirectoryPath() { return GetExecutionDirectoryPath(); }

QString TtmUtils::GetPrintTemplateDirectoryFile(const QString& fileName) {
  return GetPrintTemplateDirectoryPath() + QLatin1Char('/') + fileName;
}

QString TtmUtils::GetMemoryStr() {
  tmplatform::TmvMemoryStatus status;
  tmplatform::GetMemoryStatus(status);  // all zero when it cannot be read
  // Dividing as double keeps fractions of a KB: 1536 bytes give 1.5.
  auto kb = [](quint64 bytes) { return double(bytes) / 1024; };
  TtmRecordDescriptor descriptor;
  descriptor.StartRecord();
  descriptor.Field(QStringLiteral("UsePercentage"), qint32(status.MemoryLoad));
  descriptor.Field(QStringLiteral("TotalPhys(KB)"), kb(status.TotalPhys));
  descriptor.Field(QStringLiteral("AvailPhys(KB)"), kb(status.AvailPhys));
  descriptor.Field(QStringLiteral("TotalPage(KB)"), kb(status.TotalPageFile));
  descriptor.Field(QStringLiteral("AvailPage(KB)"), kb(status.AvailPageFile));
  descriptor.Field(QStringLiteral("TotalVirtual(KB)"), kb(status.TotalVirtual));
  descriptor.Field(QStringLiteral("AvailVirtual(KB)"), kb(status.AvailVirtual));
  descriptor.Field(QStringLiteral("AvailExtendedVirtual(KB)"), kb(status.AvailExtendedVirtual));
  descriptor.EndRecord();
  return descriptor.ToString();
}

QString TtmUtils::NoMailClientText() { return QStringLiteral("Not found Mail Client."); }

bool TtmUtils::SendEmail(const QString& subject, const QString& body, quintptr windowHandle,
                         const QStringList& attachments, const tmplatform::TmvMailHandOff& handOff) {
  // The mail program's window is not modal to ours here.
  Q_UNUSED(windowHandle);
  // Every attachment is checked before any hand-off, and the first bad one ends the call. isFile
  // also turns down a folder; an empty list passes.
  for (const QString& path : attachments) {
    if (!QFileInfo(path).isFile()) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                           TtmUserMessage::MsgNotFoundFile());
      return false;
    }
  }
  tmplatform::TmvMailDescription mail;
  mail.Subject = subject;
  mail.Body = body;
  mail.Attachs = attachments;
  // A helper that answers later that no mail program took the mail leaves the same
  // record for the caller to show.
  tmplatform::TmvMailHandOff told = handOff;
  // The caller's callback is captured by value because it may run after this call has returned,
  // when handOff could be gone. The error record is set first so that the callback can already
  // read it; an empty callback is skipped.
  told.OnNotTaken = [onNotTaken = handOff.OnNotTaken] {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElWarn, NoMailClientText());
    if (onNotTaken) onNotTaken();
  };
  // The mail program's own compose window takes every part, attachments
  // included; without one the desktop's mailto handler gets an encoded link.
  if (tmplatform::StartMailComposer(mail, told)) return true;
  if (tmplatform::OpenMailtoLink(mail, true, told)) return true;
  // Reached when neither way could be started. The caller learns it from the return value here;
  // this path does not call OnNotTaken itself.
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElWarn, NoMailClientText());
  return false;
}

bool TtmUtils::SendEmail(const QString& attachmentPath, quintptr windowHandle,
                         const tmplatform::TmvMailHandOff& handOff) {
  // For "out/Plan.pdf" the subject is "Plan.pdf", while the attachment keeps its full path. A
  // missing file is caught by the overload called below.
  const QString name = QFileInfo(attachmentPath).fileName();
  return SendEmail(name, name + QStringLiteral("\r\n\r\n"), windowHandle, {attachmentPath}, handOff);
}
