/*
 * Lets the GUI thread wait for a blocking call while its windows stay alive. RunInLoop sends the
 * work to a pool thread and runs a nested event loop; the work's requests to the user come back
 * through TtmGUIThreadOnlineUI, which is the current UI for that time. RunWaiting and
 * RunHoldingInput differ in the events the loop lets through and in the depth count.
 */
#include "tmOnlineCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <exception>

namespace {

bool OnGUIThread() {
  return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

void TtmGUIThreadOnlineUI::OnGUIThread(const std::function<void()>& ACall) {
  if (::OnGUIThread()) {
    ACall();
    return;
  }
  // Blocks until ACall has run, so the callers' lambdas may capture locals by reference.
  QMetaObject::invokeMethod(QCoreApplication::instance(), ACall, Qt::BlockingQueuedConnection);
}

void TtmGUIThreadOnlineUI::ShowMessageBox(const QString& AText, quint8 AKind) {
  OnGUIThread([&] { FTarget.ShowMessageBox(AText, AKind); });
}

void TtmGUIThreadOnlineUI::OpenURLInBrowser(const QString& AURL) {
  OnGUIThread([&] { FTarget.OpenURLInBrowser(AURL); });
}

int TtmGUIThreadOnlineUI::ShowSignInDialog(TmvSignIn& ASignIn) {
  int result = 0;
  OnGUIThread([&] { result = FTarget.ShowSignInDialog(ASignIn); });
  return result;
}

void TtmGUIThreadOnlineUI::SetBusyCursor(bool ABusy) {
  OnGUIThread([&] { FTarget.SetBusyCursor(ABusy); });
}

namespace {

// Nesting depth of the waits that hold the user's input.
int GHoldingInput = 0;

void RunInLoop(const std::function<void()>& AWork, QEventLoop::ProcessEventsFlags AFlags) {
  if (!QCoreApplication::instance() || !OnGUIThread()) {
    AWork();
    return;
  }
  TtmGUIThreadOnlineUI handOver(ItmOnlineUI::Current());
  ItmOnlineUI* previous = ItmOnlineUI::SetCurrent(&handOver);
  std::exception_ptr failure;
  QEventLoop loop;
  QThreadPool::globalInstance()->start([&] {
    try {
      AWork();
    } catch (...) {
      // An exception must not leave a pool thread, so it is carried over and thrown again in the
      // caller's thread.
      failure = std::current_exception();
    }
    // Queued, so that a quit sent before exec() starts is not lost.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(AFlags);
  ItmOnlineUI::SetCurrent(previous);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void tmOnlineCall::RunWaiting(const std::function<void()>& AWork) { RunInLoop(AWork, QEventLoop::AllEvents); }

void tmOnlineCall::RunHoldingInput(const std::function<void()>& AWork) {
  ++GHoldingInput;
  // The guard also lowers the depth when the work throws.
  const auto release = qScopeGuard([] { --GHoldingInput; });
  RunInLoop(AWork, QEventLoop::ExcludeUserInputEvents);
}

bool tmOnlineCall::IsHoldingInput() { return GHoldingInput > 0; }
