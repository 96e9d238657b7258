/*
 * Holds the one exception report, replaced by each SetExceptionReport call.
 */
#include "toolkit/core/exceptions.h"

#include <utility>

namespace {

TExceptionReport& Report() {
    static TExceptionReport report;
    return report;
}

}  // namespace

void SetExceptionReport(TExceptionReport report) { Report() = std::move(report); }

void ReportException(std::exception_ptr error) {
    // Until one is set, the error is dropped.
    if (Report()) Report()(error);
}
