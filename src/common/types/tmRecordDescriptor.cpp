/*
 * Grows one string piece by piece. Each Field overload turns its value into text and hands it to
 * AppendField, which opens a new line at the current depth. StartRecord has to come before the
 * fields, since it raises the depth they are indented by.
 */
#include "common/types/tmRecordDescriptor.h"

#include <QLocale>

#include <algorithm>

void TtmRecordDescriptor::StartRecord() {
  FBuilder += u'{';
  ++FDepth;
}

void TtmRecordDescriptor::EndRecord() {
  // Lowered before the line break, so the closing brace stands one level left of the fields.
  --FDepth;
  AppendLineBreak();
  FBuilder += u'}';
}

void TtmRecordDescriptor::Field(const QString& AName, const QString& AValue) {
  AppendField(AName, AValue);
}

// Without this overload a string literal would convert to bool and be written as True.
void TtmRecordDescriptor::Field(const QString& AName, const char* AValue) {
  AppendField(AName, QString::fromUtf8(AValue));
}

void TtmRecordDescriptor::Field(const QString& AName, std::int32_t AValue) {
  AppendField(AName, QString::number(AValue));
}

void TtmRecordDescriptor::Field(const QString& AName, bool AValue) {
  AppendField(AName, AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void TtmRecordDescriptor::Field(const QString& AName, double AValue) {
  // The general format of the locale: 15 significant digits, no thousands separators.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The decimal sign is that of the default locale, so 0.5 can be written as 0,5.
  AppendField(AName, locale.toString(AValue, 'g', 15));
}

void TtmRecordDescriptor::AppendField(const QString& AName, const QString& AText) {
  AppendLineBreak();
  FBuilder += AName;
  FBuilder += QStringLiteral(": ");
  FBuilder += AText;
}

void TtmRecordDescriptor::AppendLineBreak() {
  FBuilder += QStringLiteral("\r\n");
  // Unpaired calls are not guarded; a negative depth just indents nothing.
  FBuilder += QString(2 * std::max<std::int32_t>(FDepth, 0), u' ');
}
