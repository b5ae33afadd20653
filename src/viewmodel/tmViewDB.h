#pragma once

// View DBs bind a dictionary of view state to the ViewProperty text of one record.
// Open reads the text (a missing or unreadable text opens empty when asked to
// create), Save writes the dictionary back as text, Close forgets it. The dummy
// view DB serves records without view state. TtmItemViewDB is bound to whatever
// text the caller hands in and reads/writes one flag record from/to it.

#include "viewmodel/tmViewDBDictionary.h"

#include <QObject>
#include <QString>

class TtmCustomViewDB : public QObject {
 public:
  explicit TtmCustomViewDB(QObject* AOwner = nullptr) : QObject(AOwner) {}

  virtual bool Open(bool AIsCreateIfNotExist) = 0;
  virtual void Close() = 0;
  virtual bool Save() = 0;
  virtual void Clear() = 0;
  virtual bool IsOpened() const = 0;
};

class TtmViewDB : public TtmCustomViewDB {
 public:
  explicit TtmViewDB(QObject* AOwner = nullptr);

  // Closes first when open. With AIsCreateIfNotExist an unreadable or empty text
  // opens an empty dictionary and the error record is cleared; without it the view
  // DB stays closed and Open answers False.
  bool Open(bool AIsCreateIfNotExist) override;
  void Close() override;
  // False with "ViewDB is not opened." while closed; else the dictionary's text is
  // stored into the record (unless DoSave refuses). The view DB stays open.
  bool Save() override;
  // Empties the dictionary; the opened state stays.
  void Clear() override;
  bool IsOpened() const override { return FIsOpened; }

  TtmViewDBDictionary* Dictionary() const { return FDictionary; }

 protected:
  virtual void DoOpen() {}
  virtual void DoSave(bool& AResult) { (void)AResult; }
  virtual QString GetViewProperty() = 0;
  virtual void SetViewProperty(const QString& AText) = 0;

 private:
  bool FIsOpened = false;
  TtmViewDBDictionary* FDictionary;  // child of this object
};

class TtmDummyViewDB : public TtmCustomViewDB {
 public:
  using TtmCustomViewDB::TtmCustomViewDB;

  bool Open(bool) override {
    FIsOpened = true;
    return true;
  }
  void Close() override { FIsOpened = false; }
  bool Save() override { return true; }
  void Clear() override {}
  bool IsOpened() const override { return FIsOpened; }

 private:
  bool FIsOpened = false;
};

// A view DB over the text the caller hands in, reading and writing one flag record
// of type T through LoadItem and SaveItem.
template <typename T>
class TtmItemViewDB : public TtmViewDB {
 public:
  using TtmViewDB::TtmViewDB;

  // Takes the text, opens (creating), fills AItem and closes again unless
  // AKeepConnection; an empty or unreadable text gives the empty record.
  void GetItem(const QString& AViewProperty, bool AKeepConnection, T& AItem) {
    FViewProperty = AViewProperty;
    Open(true);
    AItem = T{};
    LoadItem(*Dictionary(), AItem);
    if (!AKeepConnection) Close();
  }

  // Writes AItem into the text. When the view DB is still open from GetItem (kept
  // connection), the other elements of that text are kept. Closed afterwards in
  // every case.
  void SetItem(QString& AViewProperty, const T& AItem) {
    if (!IsOpened()) {
      FViewProperty = AViewProperty;
      Open(true);
    }
    SaveItem(*Dictionary(), AItem);
    if (Save()) AViewProperty = FViewProperty;
    Close();
  }

 protected:
  virtual void LoadItem(const TtmViewDBDictionary& ADictionary, T& AItem) = 0;
  virtual void SaveItem(TtmViewDBDictionary& ADictionary, const T& AItem) = 0;

  QString GetViewProperty() override { return FViewProperty; }
  void SetViewProperty(const QString& AText) override { FViewProperty = AText; }

 private:
  QString FViewProperty;
};
