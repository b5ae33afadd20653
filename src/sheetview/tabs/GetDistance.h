#pragma once

// Runs the active sheet's Get Distance request behind the modal progress window.
// Made once and never shown itself: a request started while one runs answers 2 at
// once. Unless silent, the checks show their messages (fewer than two ports, a
// malformed port) and the run records an undo point with an empty hint first,
// taken back again when the request fails. Results: 1 success, 2 refused (a check
// or a run in progress), 3 failed or raised. Silent runs (after a route option
// changed, which recorded its own undo point) show nothing and record nothing.

#include <QObject>

#include <functional>

class QWidget;
class TtmSheetViewModel;

class TtmGetDistanceForm : public QObject {
  Q_OBJECT
 public:
  // The modal progress window: shows itself over AOwner, runs ARun (which sets the
  // modal result, 0 on entry) and answers that result (3 when ARun raised).
  using TProgressWindow =
      std::function<int(QWidget* AOwner, const std::function<void(int& AModalResult)>& ARun)>;

  explicit TtmGetDistanceForm(QObject* AOwner = nullptr) : QObject(AOwner) {}

  void SetProgressWindow(TProgressWindow AWindow) { FProgressWindow = std::move(AWindow); }

  int ShowModal(TtmSheetViewModel* ASheetViewModel, QWidget* AWorkbookForm,
                bool& AIsNotEnoughPortItemCapacity, bool AIsSilent);

  bool IsRunning() const { return FIsRunning; }
  bool IsSilent() const { return FIsSilent; }
  bool IsNotEnoughPortItemCapacity() const { return FIsNotEnoughPortItemCapacity; }

 private:
  void Run(int& AModalResult);

  TProgressWindow FProgressWindow;
  bool FIsRunning = false;
  bool FIsSilent = false;
  bool FIsNotEnoughPortItemCapacity = false;
  TtmSheetViewModel* FSheetViewModel = nullptr;
  QWidget* FWorkbookForm = nullptr;
};
