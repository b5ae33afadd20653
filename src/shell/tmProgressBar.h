#pragma once

#include "model/service/tmOnlineInterfaces.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;
class TmvProgressBar;

// The modal progress window. A long operation of the program runs on the main
// thread inside it: ShowModal shows an invisible one-pixel modal form and the
// maker's progress window over the owner control, waits 300 ms, runs the
// operation from a call it posts to itself, and returns the result the
// operation sets (1 for success; 3 when it raised). While it runs, the
// operation reports through IncreaseProgress, Progress and CompleteProgress;
// every shown step dispatches the events already posted (paints, timers,
// deferred calls) without starting a nested event loop.
//
// IncreaseProgress moves the bar at most one step per interval, lengthens the
// interval by a tenth at every call once past half the maximum, and stops above
// 95 % of the maximum until CompleteProgress writes the maximum. Time comes
// from an injectable millisecond clock.

enum class TtmeProgressType {
  tmePrgtGetDistance,
  tmePrgtGetWeather,
  tmePrgtLoadWorkbook,
  tmePrgtSaveWorkbook,
  tmePrgtOpenWorkbook,
  tmePrgtDeleteWorkbook,
  tmePrgtMoveWorkbook,
  tmePrgtImportOldVessel,
  tmePrgrPrintWorkbook,
  tmePrgrExportWorkbook,
};

// The operation: does the work and sets the modal result (0 on entry).
using TtmProgressEvent = std::function<void(int& AModalResult)>;
using TtmProgressClock = std::function<std::int64_t()>;

class TtmProgressBarForm : public QDialog {
  Q_OBJECT
 public:
  explicit TtmProgressBarForm(QWidget* parent = nullptr);
  ~TtmProgressBarForm() override;

  int ShowModal(TtmeProgressType AProgressType, const TtmProgressEvent& AProgressEvent,
                QWidget* AOwnerControl, int AMax, int AIncreaseIntervalMilliSecond);

  TtmeProgressType ProgressType() const { return FProgressType; }
  int Progress() const { return FProgress; }
  void SetProgress(int AValue);
  int Max() const;
  void SetMax(int AValue);
  void IncreaseProgress();
  void CompleteProgress();

  int IncreaseIntervalMilliSecond() const { return FIncreaseIntervalMilliSecond; }
  void SetClock(TtmProgressClock AClock);
  TmvProgressBar& mvProgressBar() { return *FProgressBar; }

  // The window title of a kind of work; empty for the two kinds shown by
  // their own pictures (getting a distance, getting the weather).
  static QString TitleOf(TtmeProgressType AType);

  // The modal loop ends only with the operation's result.
  void reject() override {}

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowProgress();
  void PostStart();
  void RunProgressEvent();

  std::unique_ptr<TmvProgressBar> FProgressBar;
  TtmProgressClock FClock;
  QPointer<QWidget> FOwnerControl;
  TtmeProgressType FProgressType = TtmeProgressType::tmePrgtGetDistance;
  TtmProgressEvent FProgressEvent;
  int FProgress = 0;
  int FIncreaseIntervalMilliSecond = 0;
  // When a progress was last shown; "never" at first.
  std::int64_t FLastProcessingTime;
  bool FStartPending = false;
  QTimer* FStartTimer;
};

// The component of the service data module: one operation at a time.
class TtmProgressBar : public QObject, public TtmProgress {
  Q_OBJECT
 public:
  explicit TtmProgressBar(QObject* AOwner = nullptr);
  ~TtmProgressBar() override;

  // Runs the operation in the progress window; 2 at once, without touching
  // the window, while another ShowModal of this component runs.
  int ShowModal(TtmeProgressType AProgressType, const TtmProgressEvent& AProgressEvent,
                QWidget* AOwnerControl, int AMax, int AIncreaseIntervalMilliSecond);

  bool Visible() const;
  TtmeProgressType ProgressType() const;
  int Max() const;
  void SetMax(int AValue);

  int GetProgress() const override;
  void SetProgress(int AValue) override;
  void IncreaseProgress() override;
  void CompleteProgress() override;

  void SetClock(TtmProgressClock AClock);
  TtmProgressBarForm& ProgressForm() { return *FProgressForm; }

 private:
  std::unique_ptr<TtmProgressBarForm> FProgressForm;
  bool FIsProcessingShowModal = false;
};
