#pragma once

// Which event handlers are running. A handler may open a modal box, whose event
// loop runs other events meanwhile; a window unloaded by one of those must not
// be deleted under the handler that is waiting for the box to close.

#include <QObject>

namespace vb {

// Marks, for as long as it lives, a handler raised by `source` (a control, or
// the window itself) as running. The controls put one around every event they
// raise.
class HandlerRun {
public:
    explicit HandlerRun(QObject* source);
    ~HandlerRun();
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

// How many handlers raised by `window` or by an object inside it are running.
int runningHandlers(const QObject* window);

// Called each time a handler returns (the window layer deletes then what waited
// for it); one hook for the whole program.
void setHandlerReturnHook(void (*hook)());

} // namespace vb
