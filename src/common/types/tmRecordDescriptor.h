#pragma once

// Builds the indented text with which a record is written to the log: "{", one line
// per field ("name: value", two blanks per nesting level), "}". A field that is a
// record itself passes that record's own text as its value.

#include <QString>

#include <cstdint>

class TtmRecordDescriptor {
 public:
  TtmRecordDescriptor() = default;
  virtual ~TtmRecordDescriptor() = default;

  void StartRecord();
  void EndRecord();
  void Field(const QString& AName, const QString& AValue);
  void Field(const QString& AName, const char* AValue);
  void Field(const QString& AName, std::int32_t AValue);
  void Field(const QString& AName, bool AValue);
  void Field(const QString& AName, double AValue);
  QString ToString() const { return FBuilder; }

 protected:
  // A line break, the indentation of the current depth, the name, ": " and the text.
  void AppendField(const QString& AName, const QString& AText);

 private:
  void AppendLineBreak();

  QString FBuilder;
  std::int32_t FDepth = 0;
};
