#pragma once
// One row of a case table, checked on its own: a fatal failure (ASSERT_*)
// inside ends that row, not the table, so every failing row is reported
// under the trace the loop set for it.
//
//     for (const Case& c : cases) {
//         SCOPED_TRACE(c.what);
//         CheckRow([&] { ... });
//     }

#include <utility>

template <class Check>
void CheckRow(Check&& check) {
    std::forward<Check>(check)();
}
