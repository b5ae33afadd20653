#include "tmQtMessageFilter.h"

#include "common/text/mvURL.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace tmQtMessageFilter {

namespace {

// The handler the filter hands the filtered text to (Qt's default one when no other
// was in place).
std::atomic<QtMessageHandler> gNext{nullptr};

void Filter(QtMsgType AType, const QMessageLogContext& AContext, const QString& AText) {
  const QString text = mvURL::WithoutAddressQueries(AText);
  if (const QtMessageHandler next = gNext.load()) {
    next(AType, AContext, text);
  } else {
    // A message of another thread in the moment the filter goes in.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(AType, AContext, text)));
  }
}

}  // namespace

void Install() {
  static std::once_flag once;
  std::call_once(once, [] { gNext = qInstallMessageHandler(Filter); });
}

}  // namespace tmQtMessageFilter
