#include "platform/forms/LessonForm.h"

#include "platform/controls/Buttons.h"
#include "support/AwayAndBack.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A main window standing in for the frame: an MDI area, a record of the check
// marks and a minimised flag that the test sets.
class TestHost final : public QMainWindow, public vb::FormHost {
public:
    TestHost()
    {
        setCentralWidget(m_area);
        resize(900, 700);
        show();
        vb::setFormHost(this);
    }
    ~TestHost() override
    {
        vb::setFormHost(nullptr);
        // Forms loaded but never shown have no parent: end them with the host.
        const auto left = vb::Forms::loaded();
        qDeleteAll(left);
    }
    bool isMinimized() const override { return minimized; }
    void setMenuChecked(const QString& menuArray, int index, bool checked) override
    {
        marks[menuArray + QString::number(index)] = checked;
    }
    void addChild(vb::LessonForm* form) override
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub)
            sub = m_area->addSubWindow(form);
        sub->showMaximized();
        m_area->setActiveSubWindow(sub);
    }
    QWidget* mainWindow() override { return this; }
    void closeAllChildren() { m_area->closeAllSubWindows(); }

    bool minimized = false;
    QMap<QString, bool> marks;

private:
    QMdiArea* m_area = new QMdiArea(this);
};

int g_constructed = 0;

class frmProbe : public vb::LessonForm {
public:
    frmProbe() : vb::LessonForm(QStringLiteral("frmProbe")) { ++g_constructed; }
    int loads = 0;
    int resizes = 0;
    int lastResizeWidth = 0;
    int cancelNext = 0;
    std::function<void()> onLoop;

    // A long pass that lets events run between its steps, as the image windows do.
    int longLoop(int steps)
    {
        int done = 0;
        for (int i = 0; i < steps; ++i) {
            if (i == 3 && onLoop)
                onLoop();
            if (!vb::DoEvents(this))
                break;
            ++done;
        }
        return done;
    }

protected:
    void Form_Load() override
    {
        ++loads;
        setMenuCheck(QStringLiteral("Mnu_Probe"), 2, true);
    }
    void Form_Unload(int& Cancel) override
    {
        if (cancelNext) {
            Cancel = cancelNext;
            cancelNext = 0;
            return;
        }
        setMenuCheck(QStringLiteral("Mnu_Probe"), 2, false);
    }
    void Form_Resize() override
    {
        ++resizes;
        lastResizeWidth = width();
    }
};

const QString kProbe = QStringLiteral("frmProbe");
const QString kMark = QStringLiteral("Mnu_Probe2");

void registerProbe()
{
    vb::Forms::registerForm(kProbe, [] { return new frmProbe; });
}

// The three roads by which a lesson window closes.
struct Road {
    const char* name;
    std::function<void(TestHost&)> close;
};
const Road closingRoads[] = {
    {"menu unload", [](TestHost&) { vb::Forms::unload(kProbe); }},
    {"close box", [](TestHost&) { vb::Forms::find(kProbe)->parentWidget()->close(); }},
    {"main window closing", [](TestHost& h) { h.closeAllChildren(); }},
};

// Unloaded windows go once the program is back in its event loop.
void flushDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Forms, OneInstancePerName)
{
    TestHost host;
    registerProbe();
    g_constructed = 0;
    EXPECT_EQ(vb::Forms::find(kProbe), nullptr);
    vb::Forms::show(kProbe);
    vb::LessonForm* first = vb::Forms::find(kProbe);
    ASSERT_NE(first, nullptr);
    vb::Forms::show(kProbe);
    EXPECT_EQ(vb::Forms::load(kProbe), first);
    EXPECT_EQ(vb::Forms::get<frmProbe>(kProbe), first);
    EXPECT_EQ(g_constructed, 1);
    EXPECT_EQ(static_cast<frmProbe*>(first)->loads, 1);
    EXPECT_EQ(first->Caption(), first->windowTitle());

    vb::Forms::unload(kProbe);
    EXPECT_FALSE(vb::Forms::isLoaded(kProbe));
    flushDeletes();
    frmProbe* second = vb::Forms::get<frmProbe>(kProbe);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_constructed, 2); // loaded anew, with fresh controls
    EXPECT_EQ(vb::Forms::load(QStringLiteral("frmNobody")), nullptr);
}

TEST(Forms, CheckMarkFollowsEveryRoadOut)
{
    registerProbe();
    struct Road {
        const char* name;
        std::function<void(TestHost&, vb::LessonForm*)> close;
    };
    const Road roads[] = {
        {"registry unload", [](TestHost&, vb::LessonForm*) { vb::Forms::unload(kProbe); }},
        {"own close box", [](TestHost&, vb::LessonForm* f) { f->parentWidget()->close(); }},
        {"main window closing", [](TestHost& h, vb::LessonForm*) { h.closeAllChildren(); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        TestHost host;
        vb::Forms::show(kProbe);
        vb::LessonForm* form = vb::Forms::find(kProbe);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(qobject_cast<QMdiSubWindow*>(form->parentWidget()), nullptr);
        EXPECT_TRUE(form->parentWidget()->isMaximized());
        EXPECT_TRUE(host.marks.value(kMark));
        QPointer<vb::LessonForm> watch(form);
        road.close(host, form);
        EXPECT_FALSE(host.marks.value(kMark));
        EXPECT_FALSE(vb::Forms::isLoaded(kProbe));
        flushDeletes();
        EXPECT_TRUE(watch.isNull());
    }
}

TEST(Forms, UnloadCancelledKeepsTheWindow)
{
    TestHost host;
    registerProbe();
    vb::Forms::show(kProbe);
    auto* form = vb::Forms::get<frmProbe>(kProbe);
    form->cancelNext = 1;
    vb::Forms::unload(kProbe);
    flushDeletes();
    EXPECT_EQ(vb::Forms::find(kProbe), form);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(host.marks.value(kMark));
    vb::Forms::unload(kProbe);
    EXPECT_FALSE(host.marks.value(kMark));
}

TEST(Forms, ResizeSkippedWhileMainWindowMinimised)
{
    TestHost host;
    registerProbe();
    vb::Forms::show(kProbe);
    auto* form = vb::Forms::get<frmProbe>(kProbe);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    sub->showNormal();
    form->resizes = 0;
    host.minimized = true;
    sub->resize(300, 200);
    QCoreApplication::processEvents();
    vb::Forms::resizeAll();
    EXPECT_EQ(form->resizes, 0);
    host.minimized = false;
    sub->resize(320, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->resizes, 1);
    vb::Forms::resizeAll(); // what the frame does when it comes back from minimised
    EXPECT_EQ(form->resizes, 2);
}

// The resize handler, which may let pending events run, runs once the layout
// work that resized the window is over, and once for several sizes in a row.
TEST(Forms, ResizeHandlerWaitsForTheEventLoop)
{
    TestHost host;
    registerProbe();
    vb::Forms::show(kProbe);
    auto* form = vb::Forms::get<frmProbe>(kProbe);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    sub->showNormal();
    QCoreApplication::processEvents();
    form->resizes = 0;
    for (int width : {300, 310, 320}) {
        sub->resize(width, 240);
        EXPECT_EQ(form->resizes, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(form->resizes, 1);
    EXPECT_EQ(form->lastResizeWidth, form->width());
}

namespace {

// Opens the probe window and runs `handler` as a handler inside the event loop,
// as it runs in the program; the handler has the window closed by `road`
// meanwhile. Afterwards the mark is cleared, and the window goes once the
// program is back in its event loop.
void closeWhileAHandlerRuns(const std::function<void(TestHost&, frmProbe*, const Road&)>& handler)
{
    registerProbe();
    for (const auto& road : closingRoads) {
        SCOPED_TRACE(road.name);
        TestHost host;
        vb::Forms::show(kProbe);
        auto* form = vb::Forms::get<frmProbe>(kProbe);
        QPointer<frmProbe> watch(form);
        QEventLoop events;
        QTimer::singleShot(0, &events, [&] {
            handler(host, form, road);
            events.quit();
        });
        events.exec();
        EXPECT_FALSE(host.marks.value(kMark));
        flushDeletes();
        EXPECT_TRUE(watch.isNull());
    }
}

} // namespace

TEST(Forms, ClosingDuringYieldingLoopDoesNotDeleteUnderIt)
{
    closeWhileAHandlerRuns([](TestHost& host, frmProbe* form, const Road& road) {
        QPointer<frmProbe> watch(form);
        // The close arrives as an event while the loop yields, as a click would.
        form->onLoop = [&host, &road] { QTimer::singleShot(0, &host, [&host, &road] { road.close(host); }); };
        const int done = form->longLoop(1000);
        EXPECT_LT(done, 10);
        EXPECT_FALSE(watch.isNull()); // still there when the loop returns
        // A second pass of the same handler yields again: the window must
        // still be there afterwards.
        EXPECT_FALSE(vb::DoEvents(form));
        EXPECT_FALSE(watch.isNull());
        EXPECT_TRUE(!watch || watch->isUnloaded());
    });
}

TEST(Forms, UnloadedDuringAModalBoxOfItsOwnHandlerGoesOnlyOnceTheHandlerReturns)
{
    closeWhileAHandlerRuns([](TestHost& host, frmProbe* form, const Road& road) {
        QPointer<frmProbe> watch(form);
        auto* cmd = new vb::CommandButton(QStringLiteral("OK"), form);
        bool thereAfterTheBox = false;
        bool unloadedAfterTheBox = false;
        // The button's handler opens a modal box of the main window (as a
        // message box is); the window is unloaded while the box is open, and
        // the box closes only once what the unload queued has run.
        QObject::connect(cmd, &vb::CommandButton::Click, form, [&] {
            QDialog box(&host);
            QTimer::singleShot(0, &box, [&] {
                road.close(host);
                QTimer::singleShot(0, &box, [&box] { QTimer::singleShot(0, &box, &QDialog::accept); });
            });
            box.exec();
            thereAfterTheBox = !watch.isNull();
            unloadedAfterTheBox = watch && watch->isUnloaded();
        });
        cmd->click();
        EXPECT_TRUE(thereAfterTheBox);
        EXPECT_TRUE(unloadedAfterTheBox);
    });
}

TEST(Forms, DoEventsStopsWhenGuardIsDestroyed)
{
    auto* guard = new QObject;
    QTimer::singleShot(0, guard, [guard] { delete guard; });
    bool alive = true;
    for (int i = 0; i < 100 && alive; ++i)
        alive = vb::DoEvents(guard);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(vb::DoEvents(nullptr) == false);
}

TEST(Forms, TitleRulePlacement)
{
    struct Case {
        QSize window, label;
        QPoint pos;
        QSize result;
    };
    // 120 twips = 8 px, 540 = 36 px, 600 = 40 px.
    const Case cases[] = {
        {{800, 600}, {200, 44}, {300, 8}, {800, 600}}, // fits: unchanged
        {{250, 600}, {200, 44}, {25, 8}, {261, 600}},  // too narrow: widened
        {{800, 80}, {200, 44}, {300, 8}, {800, 92}},   // too low: heightened
        {{100, 50}, {200, 44}, {-50, 8}, {186, 92}},   // both
    };
    for (const auto& c : cases) {
        const vb::TitlePlacement p = vb::titleRulePlacement(c.window, c.label);
        EXPECT_EQ(p.labelPos, c.pos);
        EXPECT_EQ(p.windowSize, c.result);
    }
}

TEST(Forms, TitleRuleOnMaximisedWindowKeepsItsSize)
{
    TestHost host;
    registerProbe();
    vb::Forms::show(kProbe);
    auto* form = vb::Forms::get<frmProbe>(kProbe);
    auto* title = new QLabel(QStringLiteral(" TITRE "), form);
    title->resize(2000, 44); // wider than any window here
    const QSize before = form->size();
    form->applyTitleRule(title);
    EXPECT_EQ(form->size(), before);
    EXPECT_EQ(title->y(), 8);

    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    sub->showNormal();
    sub->resize(400, 300);
    const int narrow = form->width();
    form->applyTitleRule(title);
    const int left = (narrow - 2000) / 2;
    EXPECT_EQ(title->x(), left);
    EXPECT_EQ(form->width(), left + 2000 + 36);
}

namespace {

// A lesson window with a control that holds the keyboard focus, inside a
// panel, and possibly a second control beside it.
class frmFocus : public vb::LessonForm {
public:
    frmFocus(const QString& name, bool second) : vb::LessonForm(name)
    {
        panel = new QWidget(this);
        control = new QPushButton(QStringLiteral("Inverser"), panel);
        if (second)
            other = new QPushButton(QStringLiteral("Copier"), this);
        resize(400, 300);
    }
    QWidget* panel = nullptr;
    QPointer<QPushButton> control;
    QPushButton* other = nullptr;
};

// Whether `w` lies in `form` (or is it).
bool inside(QWidget* w, QWidget* form)
{
    return w && (w == form || form->isAncestorOf(w));
}

} // namespace

// A control that holds the focus is disabled, hidden or deleted: the focus stays
// in its lesson window, which stays in front when the user goes on (Tab, or
// another window taking the focus and giving it back), even with another lesson
// open behind whose controls come first.
TEST(Forms, FocusNeverLeavesTheLessonInFrontByItself)
{
    const struct Case {
        const char* name;
        bool second; // another control of the window can take the focus
        std::function<void(frmFocus&)> change;
    } cases[] = {
        {"control disabled, another takes the focus", true,
         [](frmFocus& f) { f.control->setEnabled(false); }},
        {"control disabled", false, [](frmFocus& f) { f.control->setEnabled(false); }},
        {"its panel disabled", false, [](frmFocus& f) { f.panel->setEnabled(false); }},
        {"its panel disabled, another takes the focus", true,
         [](frmFocus& f) { f.panel->setEnabled(false); }},
        {"control hidden", false, [](frmFocus& f) { f.control->hide(); }},
        {"its panel hidden", true, [](frmFocus& f) { f.panel->hide(); }},
        {"control deleted", false, [](frmFocus& f) { delete f.control.data(); }},
    };
    const struct Then {
        const char* name;
        std::function<void(TestHost&)> act;
    } thens[] = {
        {"Tab",
         [](TestHost& host) {
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : &host, Qt::Key_Tab);
         }},
        {"another window comes and goes", [](TestHost& host) { test_support::awayAndBack(&host); }},
    };
    const QString behind = QStringLiteral("frmFocusBehind");
    const QString front = QStringLiteral("frmFocusFront");
    for (const Case& c : cases) {
        // The change comes while the main window is active, or while another
        // window has the focus (a dialog, another program).
        for (const bool away : {false, true}) {
            for (const Then& then : thens) {
                SCOPED_TRACE(std::string(c.name) + (away ? " while away" : "") + ", then " + then.name);
                vb::Forms::registerForm(behind, [behind] { return new frmFocus(behind, true); });
                vb::Forms::registerForm(front, [front, &c] { return new frmFocus(front, c.second); });
                TestHost host;
                host.activateWindow();
                vb::Forms::show(behind);
                vb::Forms::show(front);
                QCoreApplication::processEvents();
                auto* form = static_cast<frmFocus*>(vb::Forms::find(front));
                ASSERT_NE(form, nullptr);
                auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
                ASSERT_EQ(sub->mdiArea()->activeSubWindow(), sub);
                QTest::mouseClick(form->control, Qt::LeftButton);
                ASSERT_EQ(QApplication::focusWidget(), form->control.data());

                if (away) {
                    ASSERT_NO_FATAL_FAILURE(
                        test_support::awayAndBack(&host, [&c, form] { c.change(*form); }));
                } else {
                    c.change(*form);
                    QCoreApplication::processEvents();
                }
                EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
                EXPECT_TRUE(inside(QApplication::focusWidget(), form));
                if (c.second) {
                    EXPECT_EQ(QApplication::focusWidget(), form->other);
                }

                then.act(host);
                QCoreApplication::processEvents();
                EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
                EXPECT_TRUE(inside(QApplication::focusWidget(), form));
                vb::Forms::unload(front);
                vb::Forms::unload(behind);
                flushDeletes();
            }
        }
    }
}
