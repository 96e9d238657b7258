#pragma once
// Every Qt signal a component listens to comes from a Qt object the
// component owns (its widget, its timer, its action). That object is the
// connection's context, so the connection ends when it is deleted; and the
// component's own work is skipped once the component has begun to be
// destroyed, and runs under CallSafely like every other handler.

#include <QObject>
#include <type_traits>
#include <utility>

#include "toolkit/components/component.h"
#include "toolkit/core/exceptions.h"

// `work` takes the signal's arguments, or none.
template <class Owned, class Signaller, class... Args, class F>
void ConnectOwned(TComponent& component, Owned* owned, void (Signaller::*signal)(Args...), F work) {
    QObject::connect(owned, signal, owned, [&component, work = std::move(work)](Args... args) {
        if (component.IsDestroying()) return;
        CallSafely([&] {
            if constexpr (std::is_invocable_v<const F&, Args...>) work(args...);
            else work();
        });
    });
}
