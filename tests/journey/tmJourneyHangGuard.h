#pragma once

// The journey's guard against a program that does not answer: a call the journey
// makes on the GUI thread (TDriver's looks and actions) waits for its answer; when
// none comes within a minute, the guard tells a GUI thread that is busy (it still
// runs: its processor time grows) from one that is blocked (it waits for something
// that does not come: its processor time stands still). A blocked thread ends the
// run at once with every thread's stack; a busy one gets more time, up to an
// overall bound, and then ends the run the same way, named as busy.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace tmjourney {

// One look at the GUI thread while a call waits for it: the seconds the call has
// waited so far and the thread's processor time (user and system) then.
struct THangSample {
  double WaitedS = 0;
  double CpuS = 0;
};

// What the guard makes of a look.
enum class THangVerdict {
  hvWait,         // no answer yet, nothing to say against waiting on
  hvBlocked,      // past the answer time, and the thread has not run in the window
  hvBusyTooLong,  // it still runs, but past the overall bound
};

class THangGuard {
 public:
  // AAnswerS: the time a call waits before the thread's progress is judged;
  // AWindowS: the span over which it must have run (at least AMinCpuS of processor
  // time) to count as busy; ABoundS: the longest a busy thread is waited for.
  explicit THangGuard(double AAnswerS = 60, double AWindowS = 10, double AMinCpuS = 0.05, double ABoundS = 300);

  // Takes the next look (its WaitedS not below the last one's) and answers the
  // verdict.
  THangVerdict Look(const THangSample& ASample);
  // The processor time the thread used over the last window (0 before a window has
  // passed).
  double RecentCpuS() const { return FRecentCpuS; }
  double AnswerS() const { return FAnswerS; }
  double WindowS() const { return FWindowS; }
  double BoundS() const { return FBoundS; }

 private:
  double FAnswerS;
  double FWindowS;
  double FMinCpuS;
  double FBoundS;
  double FRecentCpuS = 0;
  std::deque<THangSample> FSamples;
};

// The processor time (user and system) a thread of this process has used, in
// seconds; negative when it cannot be read.
double ThreadCpuSeconds(pid_t AThreadId);
// The id of the calling thread.
pid_t CurrentThreadId();

// The GUI thread, as OnGui noted it (the process's main thread until then).
pid_t GuiThreadId();
void NoteGuiThread();

// Waits until AAnswered (asked to wait up to the time given) says the GUI thread
// has answered the call; ends the process through GuiHangs when the guard finds
// the thread blocked, or busy past the bound. Tells on the way when a busy thread
// is given more time.
void AwaitGui(const std::function<bool(std::chrono::milliseconds)>& AAnswered, const char* AWhat);

// Ends the test process with a message (what the journey asked, and why the
// program is taken to hang) and every thread's stack: nothing else can end a
// journey whose GUI thread does not answer.
[[noreturn]] void GuiHangs(const char* AWhat, const std::string& AWhy);

// Writes every thread's stack of this process to standard error, through gdb when
// it is there (allowed to read this process also where only a process's ancestors
// may: it is named as this process's tracer first). False when no stack was read.
bool ReportStacks();

}  // namespace tmjourney
