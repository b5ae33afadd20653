/*
 * Declares two layers of SQL text building: a family of per-table generators, one class per schema
 * revision, and a static front that takes a table and a sub-version code. Each revision class
 * derives from the one before it and redeclares just the tables whose text it changes, so a
 * virtual call finds the latest override at or below the object's revision. The generators hand
 * their text back through QString references, as a column and parameter pair for INSERT and as one
 * column list for SELECT. No class here declares a data member, and the virtual generators are
 * const.
 */
#pragma once

#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"

#include <QString>

// Generators of the INSERT, SELECT and DELETE statements of schema 3100 and of
// the statement that trims the history table. Values never appear in these
// texts: an INSERT names each column's parameter as a colon followed by the
// column name, and the row conversion binds the values.
class TtmSQLDBQueryGeneration_V3100_Base {
 public:
  // Virtual, so that deleting a revision object through a base pointer runs the destructor of its
  // real class.
  virtual ~TtmSQLDBQueryGeneration_V3100_Base() = default;
  // The leading part of each table's column and parameter lists.
  virtual bool GenerateInsertRecordQuery_WorkBookLog(QString& AColumnQuery, QString& AValueQuery) const;
  // In each INSERT pair the two strings run in parallel: SQL matches columns and values by
  // position, so whatever extends AColumnQuery has to extend AValueQuery in the same order. A
  // column Foo adds Foo to the first list and :Foo to the second.
  virtual bool GenerateInsertRecordQuery_Sheet(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_VesselSection(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_LoadableQuantity(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_CargoItem(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_PortItem(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_OtherExpenseItem(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_PortChargeItem(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_WorkBookInfo(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_SheetInfo(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_SheetThumb(QString& AColumnQuery, QString& AValueQuery) const;
  virtual bool GenerateInsertRecordQuery_History(QString& AColumnQuery, QString& AValueQuery) const;
  // A SELECT has no parameters to pair with its columns, so these methods fill a single string and
  // report no result.
  virtual void GetSelectTableQuery_WorkBookLog(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_Sheet(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_VesselSection(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_LoadableQuantity(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_CargoItem(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_PortItem(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_OtherExpenseItem(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_PortChargeItem(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_WorkBookInfo(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_SheetInfo(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_SheetThumb(QString& AColumnQuery) const;
  virtual void GetSelectTableQuery_History(QString& AColumnQuery) const;
  // Deletes the oldest history rows until at most ALimitCount remain.
  static QString GetDeleteTableHistoryQuery(int ALimitCount);
};

// Overrides all twelve INSERT and all twelve SELECT generators of the base. The later revisions
// derive from this class, so a table they leave alone keeps the text made here.
class TtmSQLDBQueryGeneration_V3100_V3100 : public TtmSQLDBQueryGeneration_V3100_Base {
 public:
  bool GenerateInsertRecordQuery_WorkBookLog(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_Sheet(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_VesselSection(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_LoadableQuantity(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_CargoItem(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_PortItem(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_OtherExpenseItem(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_PortChargeItem(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_WorkBookInfo(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_SheetInfo(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_SheetThumb(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_History(QString& AColumnQuery, QString& AValueQuery) const override;
  void GetSelectTableQuery_WorkBookLog(QString& AColumnQuery) const override;
  void GetSelectTableQuery_Sheet(QString& AColumnQuery) const override;
  void GetSelectTableQuery_VesselSection(QString& AColumnQuery) const override;
  void GetSelectTableQuery_LoadableQuantity(QString& AColumnQuery) const override;
  void GetSelectTableQuery_CargoItem(QString& AColumnQuery) const override;
  void GetSelectTableQuery_PortItem(QString& AColumnQuery) const override;
  void GetSelectTableQuery_OtherExpenseItem(QString& AColumnQuery) const override;
  void GetSelectTableQuery_PortChargeItem(QString& AColumnQuery) const override;
  void GetSelectTableQuery_WorkBookInfo(QString& AColumnQuery) const override;
  void GetSelectTableQuery_SheetInfo(QString& AColumnQuery) const override;
  void GetSelectTableQuery_SheetThumb(QString& AColumnQuery) const override;
  void GetSelectTableQuery_History(QString& AColumnQuery) const override;
};

// Changes Sheet and PortItem alone; the other ten tables resolve to the V3100_V3100 overrides.
class TtmSQLDBQueryGeneration_V3100_V3151 : public TtmSQLDBQueryGeneration_V3100_V3100 {
 public:
  // INSERT and SELECT are overridden together for a table, here and in the later revisions. A
  // column added to just one of them would be stored but not read back, or read back without
  // having been written.
  bool GenerateInsertRecordQuery_Sheet(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_PortItem(QString& AColumnQuery, QString& AValueQuery) const override;
  void GetSelectTableQuery_Sheet(QString& AColumnQuery) const override;
  void GetSelectTableQuery_PortItem(QString& AColumnQuery) const override;
};

// Covers the same two tables as the 3151 class. For an object of this class these overrides
// replace the 3151 ones, whose text is included only where an override calls up to it.
class TtmSQLDBQueryGeneration_V3100_V3169 : public TtmSQLDBQueryGeneration_V3100_V3151 {
 public:
  bool GenerateInsertRecordQuery_Sheet(QString& AColumnQuery, QString& AValueQuery) const override;
  bool GenerateInsertRecordQuery_PortItem(QString& AColumnQuery, QString& AValueQuery) const override;
  void GetSelectTableQuery_Sheet(QString& AColumnQuery) const override;
  void GetSelectTableQuery_PortItem(QString& AColumnQuery) const override;
};

// Overrides Sheet only. PortItem resolves to the V3169 overrides, and the remaining ten tables to
// those of V3100_V3100.
class TtmSQLDBQueryGeneration_V3100_V3210 : public TtmSQLDBQueryGeneration_V3100_V3169 {
 public:
  bool GenerateInsertRecordQuery_Sheet(QString& AColumnQuery, QString& AValueQuery) const override;
  void GetSelectTableQuery_Sheet(QString& AColumnQuery) const override;
};

// The entry points; the revision is chosen by sub-version code (18 to 21).
class TtmSQLDBQueryGeneration_V3100 {
 public:
  // Empty for a sub-version code outside 18 to 21.
  static QString GetInsertRecordQuery(tmSQLDBTables_V3100::TtmeTableNameType ATableNameType,
                                      int ASubVersion);
  // Pass the sub-version used for the INSERT of the same database, since the columns of Sheet and
  // PortItem depend on it.
  static QString GetSelectTableQuery(tmSQLDBTables_V3100::TtmeTableNameType ATableNameType,
                                     int ASubVersion);
  // Takes no sub-version, so the caller needs no revision to delete from a table.
  static QString GetDeleteTableQuery(tmSQLDBTables_V3100::TtmeTableNameType ATableNameType);
  // Shares its name with the static in the generator base, but the two classes are not related by
  // inheritance, so neither hides the other; this one takes a sub-version code as well.
  static QString GetDeleteTableHistoryQuery(int ALimitCount, int ASubVersion);
  // The ORDER BY list of the table's SELECT.
  static QString GetOrderByList(tmSQLDBTables_V3100::TtmeTableNameType ATableNameType);
};
