#pragma once

// What the user sees of the port table's file work: the download's progress
// window ("Port list downloading...", 0 to 100, over the active window, gone
// when the transfer ends) and the file's messages as the program's message
// boxes.

#include "model/service/tmOnlineInterfaces.h"
#include "online/ptd/mvPTDInterfaces.h"

#include <memory>

class TmvProgressBar;

class TtmPortUpdateFeedback : public TtmProgress, public ItmPTDUserInterface {
 public:
  TtmPortUpdateFeedback();
  ~TtmPortUpdateFeedback() override;

  // TtmProgress: the first position shows the window, the completion hides it.
  int GetProgress() const override { return FPosition; }
  void SetProgress(int AValue) override;
  void IncreaseProgress() override { SetProgress(FPosition + 1); }
  void CompleteProgress() override;
  bool IsShowing() const { return FShowing; }

  // ItmPTDUserInterface
  void ShowErrorMessage(const QString& AText) override;
  void ShowInfoMessage(const QString& AText) override;
  // A port table that cannot be loaded at start fails the start-up step that
  // loads it, which ends the program after its message: nothing more here.
  void TerminateApplication() override;

 private:
  std::unique_ptr<TmvProgressBar> FBar;
  int FPosition = 0;
  bool FShowing = false;
};
