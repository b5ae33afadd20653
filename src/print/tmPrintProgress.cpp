#include "print/tmPrintProgress.h"

#include "common/runtime/tmError.h"

#include <exception>

namespace {

const QString kPrintProgressSource = QStringLiteral("TtmPrintProgress");

}  // namespace

int ItmPrintProgress::RunStraight(const TWork& AWork) {
  int result = 0;
  try {
    if (AWork) AWork(result);
  } catch (const std::exception& e) {
    ReportFailureReplacing(kPrintProgressSource, QString::fromLocal8Bit(e.what()));
    return 3;
  } catch (...) {
    ReportFailureReplacing(kPrintProgressSource, QStringLiteral("The work ended with an unknown error."));
    return 3;
  }
  return result;
}

int TtmStraightPrintProgress::ShowModal(TtmePrintProgressKind AKind, QWidget* AOwner, int AMax, const TWork& AWork) {
  ++Runs;
  LastKind = AKind;
  LastMax = AMax;
  LastOwner = AOwner;
  return RunStraight(AWork);
}
