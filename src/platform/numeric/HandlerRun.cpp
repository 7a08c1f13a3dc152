/*
 * A stack of running handlers' sources: each HandlerRun pushes its source when made, and on
 * destruction pops the last entry, so runs end in reverse order, then calls the return hook.
 */
#include "platform/numeric/HandlerRun.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace vb {
namespace {

// The sources of the running handlers, innermost last.
std::vector<QPointer<QObject>>& running()
{
    static std::vector<QPointer<QObject>> sources;
    return sources;
}

void (*g_returnHook)() = nullptr;

} // namespace

HandlerRun::HandlerRun(QObject* source)
{
    running().emplace_back(source);
}

HandlerRun::~HandlerRun()
{
    running().pop_back();
    if (g_returnHook)
        g_returnHook();
}

int runningHandlers(const QObject* window)
{
    if (!window)
        return 0;
    const auto& sources = running();
    return static_cast<int>(
        std::count_if(sources.begin(), sources.end(), [window](const QPointer<QObject>& s) {
            // A source deleted meanwhile reads as null through QPointer and counts for no window.
            for (const QObject* o = s.data(); o; o = o->parent())
                if (o == window)
                    return true;
            return false;
        }));
}

void setHandlerReturnHook(void (*hook)())
{
    g_returnHook = hook;
}

} // namespace vb
