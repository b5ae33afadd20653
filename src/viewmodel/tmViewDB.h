#pragma once

// View DBs bind a dictionary of view state to the ViewProperty text of one record.
// Open reads the text (a missing or unreadable text opens empty when asked to
// create), Save writes the dictionary back as text, Close forgets it. The dummy
// view DB serves records without view state. TtmItemViewDB is bound to whatever
// text the caller hands in and reads/writes one flag record from/to it; the flag
// record read from a text is kept, so a text is parsed once however often its
// rows are built (a changed text is another text, read afresh).

#include "common/runtime/tmError.h"
#include "viewmodel/tmViewDBDictionary.h"

#include <QHash>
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
  // Whether the last Open read its text (False for an empty or unreadable one).
  bool IsTextRead() const { return FIsTextRead; }

  virtual void DoOpen() {}
  virtual void DoSave(bool& AResult) { (void)AResult; }
  virtual QString GetViewProperty() = 0;
  virtual void SetViewProperty(const QString& AText) = 0;

 private:
  bool FIsOpened = false;
  bool FIsTextRead = false;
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
  // AKeepConnection; an empty or unreadable text gives the empty record. Without
  // AKeepConnection a text read before is not parsed again: its record is kept.
  void GetItem(const QString& AViewProperty, bool AKeepConnection, T& AItem) {
    if (!AKeepConnection) {
      if (IsOpened()) Close();
      const auto known = FKnownItems.constFind(AViewProperty);
      if (known != FKnownItems.cend()) {
        // As Open does for a text that it cannot read.
        if (!known->IsRead) GlobalError.Clear();
        AItem = known->Item;
        return;
      }
    }
    FViewProperty = AViewProperty;
    Open(true);
    AItem = T{};
    LoadItem(*Dictionary(), AItem);
    if (AKeepConnection) return;
    // The texts of the rows of a sheet or two; the store is emptied should it grow.
    if (FKnownItems.size() >= kKnownItemLimit) FKnownItems.clear();
    FKnownItems.insert(AViewProperty, TtmrKnownItem{AItem, IsTextRead()});
    Close();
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
  struct TtmrKnownItem {
    T Item;
    bool IsRead = false;
  };
  static constexpr int kKnownItemLimit = 512;

  QString FViewProperty;
  QHash<QString, TtmrKnownItem> FKnownItems;
};
