#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;
class TtmSQLConnection;

// One named parameter of a statement. A parameter is written in the statement
// text as a colon followed by its name; values are always bound, never pasted
// into the text. A parameter that was never set is bound as NULL.
class TtmSQLParam {
 public:
  void SetAsInteger(qint64 AValue) { FValue = AValue; }
  void SetAsFloat(double AValue) { FValue = AValue; }
  void SetAsString(const QString& AValue) { FValue = AValue; }
  void SetAsBoolean(bool AValue) { FValue = AValue; }
  void SetAsBytes(const QByteArray& AValue) { FValue = AValue; }
  void SetValue(const QVariant& AValue) { FValue = AValue; }
  void Clear() { FValue = QVariant(); }
  const QVariant& Value() const { return FValue; }

 private:
  QVariant FValue;
};

// A read-only view of one column of the current row.
class TtmSQLField {
 public:
  explicit TtmSQLField(const QVariant& AValue) : FValue(AValue) {}
  bool IsNull() const { return FValue.isNull(); }
  qint32 AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  QString AsString() const;
  // 1 and 0 as well as the words TRUE and FALSE (any case): columns declared
  // with a textual Boolean default hold the word.
  bool AsBoolean() const;
  QByteArray AsBytes() const;
  const QVariant& Value() const { return FValue; }

 private:
  QVariant FValue;
};

// One column of the current row as the database handed it out, without conversion. The
// bytes of a text (UTF-8) or BLOB stay valid until the query runs again or is closed.
struct TtmSQLCell {
  enum TtmeKind : unsigned char { ckNull, ckInteger, ckFloat, ckText, ckBlob };
  TtmeKind Kind = ckNull;
  qint64 Integer = 0;
  double Float = 0;
  const char* Data = nullptr;
  int Size = 0;
  // The value as FieldByName gives it (QVariant of qint64, double, QString or QByteArray).
  QVariant ToVariant() const;
};

// One statement with named parameters. Execute (or Open) binds the parameters,
// runs the statement and, when it returns rows, fetches all of them at once;
// the rows are then read with First, Next, Eof and FieldByName. The prepared
// statement is kept while the text and the open database stay the same, so
// executing it once per record only rebinds the parameters.
class TtmSQLQuery {
 public:
  TtmSQLQuery();
  ~TtmSQLQuery();
  TtmSQLQuery(const TtmSQLQuery&) = delete;
  TtmSQLQuery& operator=(const TtmSQLQuery&) = delete;

  TtmSQLConnection* Connection() const { return FConnection; }
  void SetConnection(TtmSQLConnection* AConnection);

  const QString& SQL() const { return FSQL; }
  void SetSQL(const QString& AValue);
  // The parameter names that the statement text holds, in order of appearance.
  const QStringList& ParamNames() const { return FParamNames; }
  // Raises TtmSQLException when the statement has no parameter of that name.
  TtmSQLParam& ParamByName(const QString& AName);
  // The same for a name given as a Latin-1 literal. Callers that bind the parameters of
  // a row in statement order find each one at the first try.
  TtmSQLParam& ParamByName(const char* AName);

  void Execute();
  void Open() { Execute(); }
  void Close();
  bool Active() const { return FActive; }

  // Rows fetched so far (all of them, unless the query is unidirectional).
  int RecordCount() const { return static_cast<int>(FRowCount); }
  void First();
  void Next();
  bool Eof() const { return FRow >= FRowCount; }

  // A unidirectional query fetches each row only when it becomes the current one and
  // keeps no copy: its columns are read straight from the database, and a text or BLOB
  // cell stays valid only until Next. First on a later row runs the statement again.
  // For reading a large result once, from the first row to the last.
  bool UniDirectional() const { return FUniDirectional; }
  void SetUniDirectional(bool AValue);
  QStringList FieldNames() const { return FFieldNames; }
  bool HasField(const QString& AName) const;
  // Raises TtmSQLException for an unknown name or when there is no current row.
  TtmSQLField FieldByName(const QString& AName) const;
  // The column of the current row named by a Latin-1 literal, as stored; raises as
  // FieldByName does. Callers that read a row's columns in the statement's order find
  // each one at the first try.
  TtmSQLCell CellByName(const char* AName) const;

 private:
  void Prepare();
  void Finalize();
  int FieldIndex(const char* AName) const;
  // Steps a unidirectional statement to its next row (or its end).
  void Step();
  TtmSQLCell CellAt(int AColumn) const;

  // A stored value of the fetched rows; text and BLOB bytes lie in FBytes.
  struct TtmStoredCell {
    TtmSQLCell::TtmeKind Kind = TtmSQLCell::ckNull;
    int Size = 0;
    union {
      qint64 Integer;
      double Float;
      std::size_t Offset;
    };
  };

  TtmSQLConnection* FConnection = nullptr;
  QString FSQL;
  QStringList FParamNames;
  QHash<QString, TtmSQLParam> FParams;  // by upper-case name
  // The parameters in statement order, with their names as Latin-1, for the literal
  // look-up; FParamHint is where the next one is looked for first.
  struct TtmParamKey {
    QByteArray Name;
    TtmSQLParam* Param;
  };
  std::vector<TtmParamKey> FParamOrder;
  std::size_t FParamHint = 0;
  // The parameter of each bind slot of the prepared statement (slot i + 1), resolved
  // once per preparation so that executing it once per record binds without name
  // look-ups; nullptr for a slot without a name.
  std::vector<const TtmSQLParam*> FSlots;
  sqlite3_stmt* FStatement = nullptr;
  quint64 FPreparedOpenCount = 0;
  bool FActive = false;
  bool FUniDirectional = false;
  bool FStepping = false;  // a unidirectional statement stands on a row
  QStringList FFieldNames;
  QHash<QString, int> FFieldIndex;  // by upper-case name
  // The column names as UTF-8 with the index FieldByName gives for each (the first
  // column of that name), for the literal look-up.
  struct TtmFieldKey {
    QByteArray Name;
    int Index;
  };
  std::vector<TtmFieldKey> FFieldKeys;
  mutable std::size_t FFieldHint = 0;
  std::vector<TtmStoredCell> FCells;  // row after row, FColumnCount each
  std::string FBytes;
  int FColumnCount = 0;
  size_t FRowCount = 0;
  size_t FRow = 0;
};
