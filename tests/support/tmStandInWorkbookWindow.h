#pragma once

#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmShellInterfaces.h"

#include <QWidget>

class QLabel;

// A plain window standing in for the workbook window in the main form's tests,
// which need no sheets: it holds the workbook data module, shows the workbook's file (or that it is a
// new one) and reports its creation, activation and closing to the main form.
// It shows no sheet, so it never takes a route; the data modules can close the
// program through it (AcExitBySystem) as through a workbook window.
class TtmStandInWorkbookWindow : public QWidget, public ItmWorkbookWindow, public ItmShellWindow {
  Q_OBJECT
 public:
  TtmStandInWorkbookWindow(std::unique_ptr<TtmDMWorkbook> module, const TtmrWorkbookWindowEvents& events);
  ~TtmStandInWorkbookWindow() override;

  // Makes one and lets it register itself.
  static ItmWorkbookWindow* Create(std::unique_ptr<TtmDMWorkbook> module,
                                   const TtmrWorkbookWindowEvents& events);

  TtmDMWorkbook* Workbook() const { return module_.get(); }
  QWidget* Widget() override { return this; }
  bool IsLoaded() const override;
  QString LoadFile() const override;
  bool IsEmptyWorkbook() const override;
  bool IsChanged() const override;
  void ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> module) override;
  void ShowAndSelectSheet(const QString& sheetUID) override;
  void CloseWindow() override;
  bool HasSheet(const QString& sheetUID) const override;
  bool IsReadyForRoute() const override { return false; }
  QString CurrentSheetUID() const override { return {}; }
  bool ImportRoute(const QString& fileName, bool& notEnoughRoom) override;
  // ItmShellWindow: closes every workbook window on the next turn (once, however
  // often it is asked meanwhile).
  void AcExitBySystem() override;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void UpdateText();

  std::unique_ptr<TtmDMWorkbook> module_;
  TtmrWorkbookWindowEvents events_;
  QLabel* label_ = nullptr;
  bool closed_ = false;
  bool exitBySystemPending_ = false;
};
