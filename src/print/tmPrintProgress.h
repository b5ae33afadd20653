#pragma once

// The modal progress window that print and export work runs in, as the print
// forms see it. The shell implements it over its progress window (the window
// stays painted while the work runs on the UI thread and shows the kind's
// title); without the shell's, TtmStraightPrintProgress runs the work at once.
// - ShowModal runs AWork over AOwner with a bar of AMax steps. AWork does the
//   work and sets the modal result (0 on entry: 1 success, 3 failure); the
//   answer is that result, 3 when AWork raised (logged, the error record set),
//   and 2 at once, without running AWork, while another run of the same window
//   is open.
// - IncreaseProgress advances the bar one step; CompleteProgress fills it.
// UI thread only.

#include <functional>

class QWidget;

// What the work is: an export to a file, or printing.
enum class TtmePrintProgressKind { tmePpkExportWorkbook, tmePpkPrintWorkbook };

class ItmPrintProgress {
 public:
  using TWork = std::function<void(int& AModalResult)>;

  virtual ~ItmPrintProgress() = default;
  virtual int ShowModal(TtmePrintProgressKind AKind, QWidget* AOwner, int AMax, const TWork& AWork) = 0;
  virtual void IncreaseProgress() = 0;
  virtual void CompleteProgress() = 0;

  // AWork run straight through: the result it set (0 on entry), 3 when it
  // raised, with the exception's text in the error record and the log.
  static int RunStraight(const TWork& AWork);
};

// Runs the work straight through, without a window; it counts what it was
// asked to show (the tests read the counts).
class TtmStraightPrintProgress : public ItmPrintProgress {
 public:
  int ShowModal(TtmePrintProgressKind AKind, QWidget* AOwner, int AMax, const TWork& AWork) override;
  void IncreaseProgress() override { ++Steps; }
  void CompleteProgress() override { ++Completions; }

  int Runs = 0;
  int Steps = 0;
  int Completions = 0;
  TtmePrintProgressKind LastKind = TtmePrintProgressKind::tmePpkExportWorkbook;
  int LastMax = 0;
  QWidget* LastOwner = nullptr;
};
