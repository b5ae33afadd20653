#pragma once

#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"

#include <QString>
#include <QStringList>

// Generators of the create-table and add-column statements of schema 3100.
// Each revision class appends what its revision adds to its parent's text; a
// revision without a method for a table uses its parent's. The entry class
// picks the revision by sub-version code.
class TtmSQLDBScriptGeneration_V3100_Base {
 public:
  virtual ~TtmSQLDBScriptGeneration_V3100_Base() = default;
  // The leading-column part of each table's column list.
  virtual void GetCreateTableScript_WorkBookLog(QString& AScript) const;
  virtual void GetCreateTableScript_Sheet(QString& AScript) const;
  virtual void GetCreateTableScript_VesselSection(QString& AScript) const;
  virtual void GetCreateTableScript_LoadableQuantity(QString& AScript) const;
  virtual void GetCreateTableScript_CargoItem(QString& AScript) const;
  virtual void GetCreateTableScript_PortItem(QString& AScript) const;
  virtual void GetCreateTableScript_OtherExpenseItem(QString& AScript) const;
  virtual void GetCreateTableScript_PortChargeItem(QString& AScript) const;
  virtual void GetCreateTableScript_WorkBookInfo(QString& AScript) const;
  virtual void GetCreateTableScript_SheetInfo(QString& AScript) const;
  virtual void GetCreateTableScript_SheetThumb(QString& AScript) const;
  virtual void GetCreateTableScript_History(QString& AScript) const;
};

class TtmSQLDBScriptGeneration_V3100_V3100 : public TtmSQLDBScriptGeneration_V3100_Base {
 public:
  // The column list of revision 3100.
  void GetCreateTableScript_WorkBookLog(QString& AScript) const override;
  void GetCreateTableScript_Sheet(QString& AScript) const override;
  void GetCreateTableScript_VesselSection(QString& AScript) const override;
  void GetCreateTableScript_LoadableQuantity(QString& AScript) const override;
  void GetCreateTableScript_CargoItem(QString& AScript) const override;
  void GetCreateTableScript_PortItem(QString& AScript) const override;
  void GetCreateTableScript_OtherExpenseItem(QString& AScript) const override;
  void GetCreateTableScript_PortChargeItem(QString& AScript) const override;
  void GetCreateTableScript_WorkBookInfo(QString& AScript) const override;
  void GetCreateTableScript_SheetInfo(QString& AScript) const override;
  void GetCreateTableScript_SheetThumb(QString& AScript) const override;
  void GetCreateTableScript_History(QString& AScript) const override;
  // The add-column statements for the columns that AFieldList lacks.
  virtual void GetAlterTableScript_WorkBookLog(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_Sheet(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_VesselSection(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_LoadableQuantity(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_CargoItem(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_PortItem(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_OtherExpenseItem(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_PortChargeItem(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_WorkBookInfo(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_SheetInfo(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_SheetThumb(const QStringList& AFieldList, QString& AScript) const;
  virtual void GetAlterTableScript_History(const QStringList& AFieldList, QString& AScript) const;
};

class TtmSQLDBScriptGeneration_V3100_V3151 : public TtmSQLDBScriptGeneration_V3100_V3100 {
 public:
  void GetCreateTableScript_Sheet(QString& AScript) const override;
  void GetCreateTableScript_PortItem(QString& AScript) const override;
  void GetAlterTableScript_Sheet(const QStringList& AFieldList, QString& AScript) const override;
  void GetAlterTableScript_PortItem(const QStringList& AFieldList, QString& AScript) const override;
};

class TtmSQLDBScriptGeneration_V3100_V3169 : public TtmSQLDBScriptGeneration_V3100_V3151 {
 public:
  void GetCreateTableScript_Sheet(QString& AScript) const override;
  void GetCreateTableScript_PortItem(QString& AScript) const override;
  void GetAlterTableScript_Sheet(const QStringList& AFieldList, QString& AScript) const override;
  void GetAlterTableScript_PortItem(const QStringList& AFieldList, QString& AScript) const override;
};

class TtmSQLDBScriptGeneration_V3100_V3210 : public TtmSQLDBScriptGeneration_V3100_V3169 {
 public:
  void GetCreateTableScript_Sheet(QString& AScript) const override;
  void GetAlterTableScript_Sheet(const QStringList& AFieldList, QString& AScript) const override;
};

// The entry points.
class TtmSQLDBScriptGeneration_V3100 {
 public:
  // The create statement of the table for the revision; empty for a
  // sub-version code outside 18 to 21.
  static QString GetCreateTableScript(tmSQLDBTables_V3100::TtmeTableNameType ATableNameType,
                                      int ASubVersion);
  // The add-column statements for every column of the revision that
  // AFieldList lacks (names compared without regard to case), one after the
  // other; empty when none is missing, when AFieldList is nullptr or for a
  // sub-version code outside 18 to 21.
  static QString GetAlterTableScript(const QStringList* AFieldList,
                                     tmSQLDBTables_V3100::TtmeTableNameType ATableNameType,
                                     int ASubVersion);
};
