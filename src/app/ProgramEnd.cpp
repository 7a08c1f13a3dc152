#include "app/ProgramEnd.h"

#include "platform/forms/LessonForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace app {
namespace {
std::function<void()>& ending()
{
    static std::function<void()> end;
    return end;
}

// Swallows, once the program is ending, every event that could still run a
// handler before the event loop returns: input, closes, timers, queued calls.
class EndingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
        case QEvent::Timer:
        case QEvent::MetaCall:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

void EndProgram()
{
    if (ending()) {
        ending()();
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread()->loopLevel() > 0) {
        // The event loop runs: leave it, so that main() returns and the
        // application is destroyed in order; that is where the clipboard is
        // handed to the desktop's clipboard manager, and a copied graph
        // outlives the program. No handler runs meanwhile.
        vb::stopLessonHandlers();
        auto* filter = new EndingFilter(application);
        application->installEventFilter(filter);
        // Only while the loop runs: the application's own ending is left alone.
        QObject::connect(application, &QCoreApplication::aboutToQuit, filter, [filter] { delete filter; });
        QCoreApplication::exit(0);
        return;
    }
    // Before the event loop has started (the small-screen notice): end at
    // once, running no destructor that could call a window's unload handler.
    std::fflush(nullptr);
    std::_Exit(0);
}

void setProgramEnd(std::function<void()> end)
{
    ending() = std::move(end);
}

} // namespace app
