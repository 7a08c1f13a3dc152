#include "platform/forms/LessonForm.h"

#include "platform/controls/Label.h"
#include "platform/numeric/HandlerRun.h"
#include "platform/numeric/Numeric.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QThread>
#include <QTimer>

#include <vector>

namespace vb {
namespace {

FormHost* g_host = nullptr;

struct Registry {
    QHash<QString, Forms::Factory> factories;
    QList<QPointer<LessonForm>> instances; // loaded forms, in loading order
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Windows unloaded are deleted by a timer of ours, not by deleteLater(): a
// deferred delete is carried out by the next processEvents() of the handler
// that unloaded the window, so a yielding loop would lose its window under its
// feet. The timer deletes a window only when no yield is running, no handler of
// that window is running (one may wait on a modal box during whose loop the
// window was unloaded), and the event loop is back at the level where the
// unload happened (not inside a modal box that a handler opened afterwards).
int g_yieldDepth = 0;
bool g_stopped = false; // the program is ending
struct PendingDeletion {
    QPointer<QObject> object;
    int loopLevel;
};
std::vector<PendingDeletion> g_pendingDeletion;

int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

void flushPendingDeletion();

// Runs the flush after `delayMs`, or sooner when it is already due sooner.
void armFlush(int delayMs)
{
    static QPointer<QTimer> timer;
    if (!QCoreApplication::instance())
        return;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] { flushPendingDeletion(); });
    }
    if (!timer->isActive() || timer->remainingTime() > delayMs)
        timer->start(delayMs);
}

// A handler returned: a window that waited for it may go now.
void handlerReturned()
{
    if (!g_pendingDeletion.empty())
        armFlush(0);
}

void flushPendingDeletion()
{
    if (g_yieldDepth > 0)
        return; // DoEvents arms the flush again when the yield is over
    const int level = currentLoopLevel();
    auto pending = std::move(g_pendingDeletion);
    g_pendingDeletion.clear();
    // Guarded: deleting one window may delete another listed with it (a child).
    std::vector<QPointer<QObject>> doomed;
    for (const auto& p : pending) {
        if (!p.object)
            continue;
        if (p.loopLevel >= level && runningHandlers(p.object) == 0)
            doomed.push_back(p.object);
        else
            g_pendingDeletion.push_back(p);
    }
    for (const QPointer<QObject>& object : doomed)
        delete object.data();
    if (!g_pendingDeletion.empty())
        armFlush(20);
}

// The form's own window: its MDI sub-window when it has one, else itself.
QWidget* containerOf(LessonForm* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

// Whether `w` can hold the keyboard focus now.
bool canHoldFocus(const QWidget* w)
{
    return w->isEnabled() && w->isVisible();
}

// Whether the keyboard can move the focus to `w` (Tab).
bool takesTabFocus(const QWidget* w)
{
    return canHoldFocus(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The lesson window that `w` belongs to (itself included), or nullptr.
LessonForm* lessonOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<LessonForm*>(w))
            return form;
    return nullptr;
}

// The MDI area that `w` lies in, or nullptr.
QMdiArea* mdiAreaOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea();
    return nullptr;
}

// The lesson window in front: the active window of the MDI area that `w` lies
// in, or the lesson window `w` belongs to when it stands alone. nullptr when
// that window can't take the focus (minimised, unloading, its main window
// not the active one).
LessonForm* frontLesson(QMdiArea* area, LessonForm* alone)
{
    LessonForm* form = alone;
    if (area) {
        QMdiSubWindow* sub = area->activeSubWindow();
        form = sub && !sub->isMinimized() ? qobject_cast<LessonForm*>(sub->widget()) : nullptr;
    }
    if (!form || !form->isFormLoaded() || !form->isVisible() || !form->isActiveWindow())
        return nullptr;
    return form;
}

} // namespace

// When a lesson's control that held the keyboard focus is disabled inside a
// disabled container, or deleted, or when the lesson windows change places,
// Qt leaves the focus nowhere; while the main window is inactive (a dialog or
// another program has the focus), a control disabled or hidden there leaves
// the window's focus nowhere too. The next Tab, or the main window becoming
// active again, would then hand the focus to the first control of the whole
// main window, another lesson's, which would come to the front. The focus goes
// back into the lesson window in front instead.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::focusChanged);
        qApp->installEventFilter(this);
    }

    static void ensure()
    {
        static QPointer<FocusKeeper> keeper;
        if (!keeper && qobject_cast<QApplication*>(QCoreApplication::instance()))
            keeper = new FocusKeeper(QCoreApplication::instance());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before Qt gives the window its focus back.
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType())
            windowActivated(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::WindowStateChange)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(watched))
                shownAgain(sub);
        return false;
    }

private:
    static void windowActivated(QWidget* window)
    {
        if (!window->isWindow() || QApplication::activePopupWidget())
            return;
        const auto forms = Forms::loaded();
        for (LessonForm* form : forms) {
            if (form->window() != window)
                continue;
            LessonForm* front = frontLesson(mdiAreaOf(form), form);
            if (!front || front->window() != window)
                return;
            QWidget* focus = window->focusWidget();
            if (focus && canHoldFocus(focus) && (focus == front || front->isAncestorOf(focus)))
                return;
            front->takeFocus();
            return;
        }
    }

    // A minimised lesson window holds the keyboard focus on its icon, which
    // Qt leaves there when the window is shown again: the keys would reach none
    // of its controls until a click. Once Qt is done with the change, the
    // window's own controls take the focus.
    void shownAgain(QMdiSubWindow* sub)
    {
        QMetaObject::invokeMethod(
            this,
            [sub = QPointer<QMdiSubWindow>(sub)] {
                if (!sub || sub->isMinimized() || QApplication::focusWidget() != sub)
                    return;
                auto* form = qobject_cast<LessonForm*>(sub->widget());
                if (form && form->isFormLoaded())
                    form->takeFocus();
            },
            Qt::QueuedConnection);
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (now || !old)
            return;
        // A dying control is no longer of its class: its lesson window is
        // found through its parents, which are still whole.
        LessonForm* form = lessonOf(old);
        QMdiArea* area = mdiAreaOf(old);
        if (!form && !area)
            return;
        if (!old->isEnabled()) {
            // Disabled: the focus stays in the window it was in. (Hidden
            // controls pass through focusNextPrevChild instead; a window left
            // behind clears its focus too, which may lie on a hidden control.)
            if (LessonForm* front = frontLesson(area, form); front && front == form) {
                front->takeFocus();
                return;
            }
        }
        // Otherwise, once the events under way are over (a window coming to
        // the front sets its own focus), the window in front takes it if
        // nothing has.
        QMetaObject::invokeMethod(
            this,
            [area = QPointer<QMdiArea>(area), form = QPointer<LessonForm>(form)] {
                if (QApplication::focusWidget())
                    return;
                if (area.isNull() && form.isNull())
                    return;
                if (LessonForm* front = frontLesson(area, area ? nullptr : form.data()))
                    front->takeFocus();
            },
            Qt::QueuedConnection);
    }
};

void setFormHost(FormHost* host)
{
    g_host = host;
}
FormHost* formHost()
{
    return g_host;
}

// ---- LessonForm -------------------------------------------------------------

LessonForm::LessonForm(const QString& formName, QWidget* parent) : QWidget(parent), m_name(formName)
{
    setObjectName(formName);
    FocusKeeper::ensure();
}

LessonForm::~LessonForm()
{
    Forms::forget(this);
}

void LessonForm::setMenuCheck(const QString& menuArray, int index, bool checked)
{
    if (g_host)
        g_host->setMenuChecked(menuArray, index, checked);
}

void LessonForm::runLoad()
{
    if (m_loaded || g_stopped)
        return;
    m_loaded = true;
    const HandlerRun run(this);
    Form_Load();
}

void LessonForm::runResize()
{
    // Nothing is laid out while the main window is minimised, nor before the
    // load handler has run or once unloading has begun.
    if (!m_loaded || m_unloaded || g_stopped)
        return;
    if (g_host && g_host->isMinimized())
        return;
    const HandlerRun run(this);
    Form_Resize();
}

void LessonForm::runActivate()
{
    if (!m_loaded || m_unloaded || g_stopped)
        return;
    const HandlerRun run(this);
    Form_Activate();
}

bool LessonForm::runUnload()
{
    if (m_unloaded || g_stopped)
        return true;
    m_unloaded = true; // a yielding loop of this window stops from here on
    int cancel = 0;
    {
        const HandlerRun run(this);
        Form_Unload(cancel);
    }
    if (cancel != 0) {
        m_unloaded = false;
        return false;
    }
    Forms::forget(this);
    scheduleDeletion();
    return true;
}

void LessonForm::scheduleDeletion()
{
    // Our own deletion replaces the close-time deleteLater() of Qt, which an MDI
    // area sets on the sub-windows it creates.
    QWidget* container = containerOf(this);
    container->setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    g_pendingDeletion.push_back({container, currentLoopLevel()});
    setHandlerReturnHook(handlerReturned);
    armFlush(0);
}

void LessonForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The resize handler may let pending events run before a long redraw.
    // Run in the middle of the layout work that sent this event (the main
    // window's layout, a maximised window following the area), those events
    // could delete what that work still uses: the handler runs once the event
    // loop is back, and once for several sizes in a row.
    if (m_resizeQueued)
        return;
    m_resizeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resizeQueued = false;
            runResize();
        },
        Qt::QueuedConnection);
}

void LessonForm::closeEvent(QCloseEvent* event)
{
    if (runUnload())
        event->accept();
    else
        event->ignore();
}

bool LessonForm::focusNextPrevChild(bool next)
{
    if (!isVisible() || !isFormLoaded())
        return QWidget::focusNextPrevChild(next);
    QWidget* target = nextFocusable(next);
    if (!target) {
        QWidget* current = window()->focusWidget();
        if (current && isAncestorOf(current) && canHoldFocus(current))
            return true; // the only control that takes the focus keeps it
        target = this;
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* LessonForm::nextFocusable(bool next) const
{
    // The focus of this window's main window, which may not be the active one.
    QWidget* start = window()->focusWidget();
    if (!start || !isAncestorOf(start))
        start = const_cast<LessonForm*>(this);
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain())
        if (isAncestorOf(w) && takesTabFocus(w))
            return w;
    return nullptr;
}

void LessonForm::takeFocus()
{
    if (QWidget* control = nextFocusable(true))
        control->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

TitlePlacement titleRulePlacement(QSize window, QSize label)
{
    const int top = twipsToPx(120);
    const int left = (window.width() - label.width()) / 2;
    QSize needed = window;
    if (left + label.width() + twipsToPx(540) > needed.width())
        needed.setWidth(left + label.width() + twipsToPx(540));
    if (top + label.height() + twipsToPx(600) > needed.height())
        needed.setHeight(top + label.height() + twipsToPx(600));
    return {QPoint(left, top), needed};
}

vb::Label* LessonForm::createTitleLabel(const QString& text)
{
    auto* label = new vb::Label(text, this);
    label->setObjectName(QStringLiteral("lblTitre"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(27.75);
    font.setBold(true);
    label->setFont(font);
    label->setForeColor(vb::vbRed);
    label->setTransparent(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setAutoSize(true);
    label->fitToText();
    return label;
}

void LessonForm::applyTitleRule(QWidget* lblTitre)
{
    if (!lblTitre)
        return;
    const TitlePlacement place = titleRulePlacement(size(), lblTitre->size());
    lblTitre->move(place.labelPos);
    if (place.windowSize == size())
        return;
    QWidget* frame = containerOf(this);
    if (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return; // a maximised or minimised window keeps its size
    if (frame == this)
        resize(place.windowSize);
    else
        frame->resize(frame->size() + (place.windowSize - size()));
}

// ---- Forms ------------------------------------------------------------------

void Forms::registerForm(const QString& name, Factory factory)
{
    registry().factories.insert(name, std::move(factory));
}

bool Forms::isRegistered(const QString& name)
{
    return registry().factories.contains(name);
}

void Forms::resetRegistry()
{
    registry().factories.clear();
}

LessonForm* Forms::find(const QString& name)
{
    for (const auto& form : std::as_const(registry().instances))
        if (form && !form->isUnloaded() && form->formName() == name)
            return form;
    return nullptr;
}

LessonForm* Forms::load(const QString& name)
{
    if (LessonForm* existing = find(name))
        return existing;
    const auto it = registry().factories.constFind(name);
    if (it == registry().factories.cend() || !*it)
        return nullptr;
    LessonForm* form = (*it)();
    if (!form)
        return nullptr;
    registry().instances.append(form);
    form->runLoad();
    return form;
}

void Forms::show(const QString& name)
{
    LessonForm* form = load(name);
    if (!form)
        return;
    if (g_host) {
        g_host->addChild(form);
    } else {
        form->showMaximized();
        form->activateWindow();
    }
}

void Forms::unload(const QString& name)
{
    if (LessonForm* form = find(name))
        containerOf(form)->close();
}

QList<LessonForm*> Forms::loaded()
{
    QList<LessonForm*> out;
    for (const auto& form : std::as_const(registry().instances))
        if (form && !form->isUnloaded())
            out.append(form);
    return out;
}

void Forms::resizeAll()
{
    for (LessonForm* form : loaded())
        form->runResize();
}

void Forms::forget(LessonForm* form)
{
    auto& list = registry().instances;
    list.removeIf([form](const QPointer<LessonForm>& p) { return !p || p == form; });
}

// ---- Safe yield -------------------------------------------------------------

bool DoEvents(QObject* guard)
{
    const QPointer<QObject> watched(guard);
    ++g_yieldDepth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --g_yieldDepth;
    if (g_yieldDepth == 0 && !g_pendingDeletion.empty())
        armFlush(0);
    if (!watched || g_stopped)
        return false;
    for (QObject* o = watched; o; o = o->parent())
        if (auto* form = qobject_cast<LessonForm*>(o))
            return !form->isUnloaded();
    return true;
}

void stopLessonHandlers()
{
    g_stopped = true;
}

} // namespace vb
