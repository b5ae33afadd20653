#pragma once

// The two route-option popups the workbook window opens above its status bar:
// "Navigation Fomulae" (TtmNavigationOptionForm, 219 x 92) and "(S)ECA Option"
// (TtmSECAOptionForm, 204 x 119). Both are children of the workbook window (no
// border, a flat frame) and live from Show until they close:
//
//   Show(data module, bottom, left)  places the window with its bottom-left
//       corner on the point (the owner's client coordinates), keeps it at the
//       same distance from the owner's left and bottom edges when the owner is
//       resized (moved left as far as the owner's width needs, so that it is
//       never cut by a narrow owner), attaches its loader to the sheet view model, runs it once and
//       shows the window. While open the loader runs after every change of the
//       sheet view model.
//   OK        pushes an undo point labelled with the caption and writes a fresh
//             option set with every cell flagged through the sheet view model;
//             the navigation window then runs the action it was made with (the
//             workbook window's automatic Get Distance); the (S)ECA window shows
//             an error the write recorded. Then the window closes.
//   Cancel, Escape  close the window.
//   Closing   detaches the loader, calls the close callback with the window
//             and frees the window (later on the event loop).
//
// The (S)ECA window's "All (S)ECA list" opens the list through the page opener
// it was made with (800 x 700).

#include <QFrame>
#include <QPointer>

#include <functional>

class ItmPageOpener;
class QLabel;
class QPushButton;
class TmvNavigationFormula;
class TtmDMWorkbook;
class TtmSECAListLink;
class TtmSheetViewModel;
class TtmcxCheckbox;

class TtmRouteOptionWindow : public QFrame {
  Q_OBJECT
 public:
  using TCloseCallback = std::function<void(QWidget* AWindow)>;

  ~TtmRouteOptionWindow() override;

  void Show(TtmDMWorkbook* AWorkbook, int ABottom, int ALeft);
  // Runs OK's change of the sheet (the undo point, the options and what
  // follows them) the way the workbook window takes every change.
  void SetChangeSheet(std::function<void(const std::function<void()>&)> AChangeSheet) {
    FChangeSheet = std::move(AChangeSheet);
  }
  // The loader: the sheet's options into the controls.
  void Reload();
  // The undo point's label.
  QString Caption() const { return windowTitle(); }

  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  TtmRouteOptionWindow(QWidget* AOwner, const QString& ACaption, QSize AClientSize, TCloseCallback AOnClose);

  virtual void Load(TtmSheetViewModel& ASheet) = 0;
  // Writes the options (OK, after the undo point).
  virtual void Commit(TtmSheetViewModel& ASheet) = 0;
  // Places the two buttons at the bottom right.
  void PlaceButtons();
  TtmSheetViewModel* SheetViewModel() const;

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OKClick();
  void Detach();
  void Anchor();

  TCloseCallback FOnClose;
  std::function<void(const std::function<void()>&)> FChangeSheet;
  QPointer<TtmDMWorkbook> FWorkbook;
  QPointer<TtmSheetViewModel> FAttached;
  int FBottomGap = 0;
  int FLeft = 0;
  bool FIsClosed = false;
};

class TtmNavigationOptionForm : public TtmRouteOptionWindow {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{219, 92};

  // AAfterOk: run after OK wrote the options (the automatic Get Distance).
  TtmNavigationOptionForm(QWidget* AOwner, TCloseCallback AOnClose, std::function<void()> AAfterOk);

  TmvNavigationFormula* NavigationFormula;

 protected:
  void Load(TtmSheetViewModel& ASheet) override;
  void Commit(TtmSheetViewModel& ASheet) override;

 private:
  std::function<void()> FAfterOk;
};

class TtmSECAOptionForm : public TtmRouteOptionWindow {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{204, 119};

  TtmSECAOptionForm(QWidget* AOwner, TCloseCallback AOnClose, ItmPageOpener* APages);

  QLabel* lblTitle;
  TtmSECAListLink* lblSECAList;
  TtmcxCheckbox* cxcbGlobalSeca;
  QLabel* lblGlobalSeca;
  TtmcxCheckbox* cxcbLocalSeca;
  TtmcxCheckbox* cxcbSelectiveSeca;

 protected:
  void Load(TtmSheetViewModel& ASheet) override;
  void Commit(TtmSheetViewModel& ASheet) override;
};
