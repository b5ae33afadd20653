#pragma once

#include <QStringList>

struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

class TtmSQLConnection;

// What a schema family does on a connection that the dispatcher has prepared
// (provider, key, encryption, file). AVersion is the storage sub-version code.
// Operations return False on any failure and never raise. A family that does
// not offer an operation keeps the default, which answers False.
class TtmSQLDBFamily {
 public:
  virtual ~TtmSQLDBFamily() = default;

  // The version the family recognises in the file from its tables, 0 for none.
  virtual int GetFileVersion(TtmSQLConnection& AConnection) const = 0;

  virtual bool LoadData(TtmrWorkBookData& AData, TtmSQLConnection& AConnection,
                        int AVersion) const;
  virtual bool LoadThumb(TtmrThumbData& AData, TtmSQLConnection& AConnection,
                         int AVersion) const;
  virtual bool LoadThumbData(TtmrWorkBookInfoData& AData, TtmSQLConnection& AConnection,
                             int AVersion) const;
  virtual bool SaveData(TtmSQLConnection& AConnection, const TtmrWorkBookData& AData,
                        int AVersion) const;
  virtual bool SaveHistory(TtmSQLConnection& AConnection, const TtmrHistoryData& AData,
                           int AVersion) const;
  virtual bool SaveThumb(TtmSQLConnection& AConnection, const TtmrThumbData& AData,
                         int AVersion) const;
  virtual bool SaveThumbData(TtmSQLConnection& AConnection, const TtmrWorkBookInfoData& AData,
                             int AVersion) const;

  // The saves that replace all rows of their tables.
  enum class TtmeReplaceAll { WorkBook, Thumb, ThumbData };
  // The tables whose rows such a save deletes and writes anew. The dispatcher may then
  // hand the save a new, empty file that holds the target's schema and the rows of every
  // other table, rather than a copy of the whole target: the deleted rows are never
  // written twice. Empty (the default): the save gets a copy of the target.
  virtual QStringList ReplacedTables(TtmeReplaceAll AKind) const;
};
