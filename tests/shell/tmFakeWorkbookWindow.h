#pragma once

#include "shell/tmShellInterfaces.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>

// A workbook window for the shell tests: records what it was asked and answers
// what the test set. With events it reports its creation and closing as a real
// window does; a cancelled save question (refuseClose) keeps it open.
class TtmFakeWorkbookWindow : public ItmWorkbookWindow {
 public:
  explicit TtmFakeWorkbookWindow(const TtmrWorkbookWindowEvents& events = {}) : events_(events) {
    if (events_.OnCreated) events_.OnCreated(this);
  }
  QWidget* Widget() override { return nullptr; }
  bool IsLoaded() const override { return !file.isEmpty(); }
  QString LoadFile() const override { return file; }
  bool IsEmptyWorkbook() const override { return empty; }
  bool IsChanged() const override { return changed; }
  void ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook>) override { ++replaced; }
  void ShowAndSelectSheet(const QString& sheetUID) override {
    shown << sheetUID;
    if (events_.OnActivated) events_.OnActivated(this);
  }
  void CloseWindow() override {
    ++closeRequests;
    if (refuseClose || closed) return;
    closed = true;
    if (events_.OnClosed) events_.OnClosed(this);
  }
  bool HasSheet(const QString& sheetUID) const override { return sheets.count(sheetUID) > 0; }
  bool IsReadyForRoute() const override { return ready; }
  QString CurrentSheetUID() const override { return currentSheet; }
  bool ImportRoute(const QString& fileName, bool& notEnoughRoom) override {
    imports << fileName;
    notEnoughRoom = lacksRoom;
    return importResult;
  }

  QString file;
  bool empty = false;
  bool changed = false;
  bool refuseClose = false;
  bool closed = false;
  std::set<QString> sheets;
  bool ready = false;
  QString currentSheet;
  bool importResult = true;
  bool lacksRoom = false;
  int replaced = 0;
  int closeRequests = 0;
  QStringList shown;
  QStringList imports;

 private:
  TtmrWorkbookWindowEvents events_;
};
