#pragma once
// No exception may cross Qt's event loop: every place where the toolkit calls
// a handler on Qt's behalf goes through CallSafely, which hands an escaping
// error to the application's exception report.

#include <exception>
#include <functional>
#include <utility>

// Who hears of an error no handler caught: the application, once it exists
// (it sits in a layer above and installs itself); nobody before that.
using TExceptionReport = std::function<void(std::exception_ptr error)>;
void SetExceptionReport(TExceptionReport report);
void ReportException(std::exception_ptr error);

template <class F>
void CallSafely(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (...) {
        ReportException(std::current_exception());
    }
}
