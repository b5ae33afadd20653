#pragma once

#include <QtGlobal>

#include <functional>

namespace tmtest {

// The most memory the call held at once beyond what was held when it started, in
// bytes. Under AddressSanitizer every allocation and release is counted (all
// threads); without it the peak resident size of the process is used (reset before
// the call). -1 when neither can be measured here.
qint64 PeakHeapDuring(const std::function<void()>& ACall);

}  // namespace tmtest
