#include "platform/forms/LessonForm.h"

#include "platform/controls/Label.h"
#include "platform/numeric/HandlerRun.h"
#include "platform/numeric/Numeric.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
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

} // namespace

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
    runResize();
}

void LessonForm::closeEvent(QCloseEvent* event)
{
    if (runUnload())
        event->accept();
    else
        event->ignore();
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
