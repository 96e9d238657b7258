#pragma once
// Events are object-bound callables; an empty one means "unassigned".

#include <functional>

class TObject;

using TNotifyEvent = std::function<void(TObject* sender)>;

// Binds a member function to its object, the way a handler is assigned. The
// event's type follows the method's: its result (none, or a value the caller
// reads back) and its arguments, references staying references.
template <class C, class R, class... A>
std::function<R(A...)> Bind(C* object, R (C::*method)(A...)) {
    return [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
}
