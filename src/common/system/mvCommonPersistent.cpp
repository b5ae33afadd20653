/*
 * Keeps the check box caption from ever being blank; a usable caption is stored untrimmed, as
 * trimming serves only the test.
 */
#include "common/system/mvCommonPersistent.h"

namespace {
const QString kDefaultCaption = QStringLiteral("Do not show again.");
}

TDoNotShowAgainOption::TDoNotShowAgainOption() : caption_(kDefaultCaption) {}

void TDoNotShowAgainOption::SetCaption(const QString& caption) {
  caption_ = caption.trimmed().isEmpty() ? kDefaultCaption : caption;
}
