#pragma once
// What a window definition's events are bound to: the root's published
// handlers, by name. The form implements it; the loader needs nothing else
// of the form, so loading sits below the windows it fills.

#include <any>

#include "toolkit/core/types.h"

class THandlerTable {
public:
    // The handler of that name, stored as the event type it is assigned to;
    // null when there is none.
    virtual const std::any* FindHandler(const String& name) const = 0;

protected:
    ~THandlerTable() = default;
};
