// Several lesson windows handled at once, the way a user handles them: opened
// and closed from the menus, by their close boxes and by Ctrl+F4, cycled with
// Ctrl+F6 and Ctrl+Tab forwards and with Shift backwards, restored, maximised
// and minimised with the buttons of their title bars, of the menu bar and with
// their system menus, and icons restored by Return, by their system menu from
// the keyboard and by a double click.
//
// The rule checked after every step: every lesson window opens maximised, and
// the lessons already open follow it; while they are maximised, the lesson in
// front fills the client area whatever is closed or cycled; only the user's
// restore of a lesson leaves that state (restoring an icon is none), and the
// user's maximise or the next lesson opened returns to it. A restored lesson
// has its design size and lies wholly inside the client area, at its design
// position where it has one. The lesson in front is the one the model names,
// and holds the keyboard focus:
// - next (Ctrl+F6, Ctrl+Tab) is the lesson opened after the one in front, the
//   first after the last; previous (Ctrl+Shift+F6, Ctrl+Shift+Tab) the one
//   opened before it, the last before the first; a lesson so reached while an
//   icon is shown as the others are;
// - minimising the lesson in front brings forward the lesson visited most
//   recently that is not an icon (none: the icon stays in front); closing it,
//   that lesson too, or the icon visited most recently when only icons are left;
// - an icon is restored as the others are.

#include "FrameFixture.h"

#include "app/LessonPlacement.h"
#include "app/MDIVespal.h"
#include "app/Translation.h"
#include "lessons/Lessons.h"
#include "lessons/characteristics/frmContraste.h"
#include "lessons/images/frmCadreImage.h"
#include "lessons/radiation/frmAllIllum.h"
#include "lessons/radiation/frmIlluminantD.h"
#include "lessons/radiation/frmSunSpectrum.h"
#include "lessons/spectrum/frmFiltres.h"
#include "lessons/spectrum/frmSpectre.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "support/AwayAndBack.h"
#include "support/Pointer.h"
#include "support/Settle.h"
#include "support/TestScreen.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

using test_support::settle;

// A lesson of the menus, and how to make a fresh one to read its design.
struct Lesson {
    const char* array;
    int index;
    const char* form;
    std::function<std::unique_ptr<vb::LessonForm>()> fresh;
};

template <class T> std::unique_ptr<vb::LessonForm> make()
{
    return std::make_unique<T>();
}

// Index into `lessons()`.
enum LessonId { Spectre, Filtres, Soleil, Illuminants, IlluminantD, Contrastes, Histogramme };

const std::vector<Lesson>& lessons()
{
    static const std::vector<Lesson> all = {
        {"Mnu_Spectre", 1, "frmSpectre", make<frmSpectre>},
        {"Mnu_Spectre", 2, "frmFiltres", make<frmFiltres>},
        {"Mnu_Spectre", 6, "frmSunSpectrum", make<frmSunSpectrum>},
        {"Mnu_Spectre", 7, "frmAllIllum", make<frmAllIllum>},
        {"Mnu_Spectre", 8, "frmIlluminantD", make<frmIlluminantD>},
        {"Mnu_Color", 1, "frmContraste", make<frmContraste>},
        {"Mnu_Compo", 5, "frmHisto", nullptr},
    };
    return all;
}

// What the user does.
enum class Op {
    Open,         // chooses the lesson's menu item
    CloseMenu,    // chooses the menu item of an open lesson
    CloseBox,     // clicks the close button of the lesson in front
    CtrlF4,       // closes the lesson in front from the keyboard
    CtrlF6,       // moves to the next lesson
    CtrlTab,      // moves to the next lesson with Ctrl+Tab
    CtrlShiftF6,  // moves to the previous lesson
    CtrlShiftTab, // moves to the previous lesson with Ctrl+Shift+Tab
    Restore,      // restore button of the lesson in front: in the menu bar when it is maximised
    Maximise,     // maximise button of the lesson in front, in its title bar
    RestoreMenu,  // "Restore" of the system menu of the lesson in front
    MaximiseMenu, // "Maximize" of the system menu of the lesson in front
    Minimise,     // minimise button of the lesson in front
    IconReturn,   // Return on the icon in front
    IconMenu,     // Alt+- on the icon in front, then "Restaurer" from its system menu by the keys
    IconDClick,   // double click on the title of the icon in front
};

struct Step {
    Op op;
    LessonId lesson = Spectre; // for Open and CloseMenu
};

const char* opName(Op op)
{
    switch (op) {
    case Op::Open:
        return "open";
    case Op::CloseMenu:
        return "close by its menu item";
    case Op::CloseBox:
        return "close by its box";
    case Op::CtrlF4:
        return "Ctrl+F4";
    case Op::CtrlF6:
        return "Ctrl+F6";
    case Op::CtrlTab:
        return "Ctrl+Tab";
    case Op::CtrlShiftF6:
        return "Ctrl+Shift+F6";
    case Op::CtrlShiftTab:
        return "Ctrl+Shift+Tab";
    case Op::Restore:
        return "restore button";
    case Op::Maximise:
        return "maximise button";
    case Op::RestoreMenu:
        return "system menu Restore";
    case Op::MaximiseMenu:
        return "system menu Maximize";
    case Op::Minimise:
        return "minimise button";
    case Op::IconReturn:
        return "Return on the icon";
    case Op::IconMenu:
        return "Alt+- then Restaurer";
    case Op::IconDClick:
        return "double click on the icon";
    }
    return "?";
}

QString stepText(const Step& step)
{
    QString text = QString::fromLatin1(opName(step.op));
    if (step.op == Op::Open || step.op == Op::CloseMenu)
        text += QLatin1Char(' ') + QString::fromLatin1(lessons()[step.lesson].form);
    return text;
}

// Clicks a button drawn by the style in `widget`, found where the style puts it.
// The pointer comes over it first: a title bar's button takes a click only under
// the pointer.
void clickAt(QWidget* widget, QPoint at)
{
    // The pointer comes from elsewhere, as a hand's does: a window that appears
    // under a pointer that doesn't move learns nothing of what lies under it.
    test_support::movePointer(widget, at - QPoint(1, 1));
    test_support::movePointer(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// The buttons that a maximised lesson puts at the right of the menu bar.
QRect menuBarButton(QWidget* controls, QMdiSubWindow* sub, QStyle::SubControl button)
{
    QStyleOptionComplex option;
    option.initFrom(controls);
    option.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton;
    if (sub->windowFlags() & Qt::WindowMinimizeButtonHint)
        option.subControls |= QStyle::SC_MdiMinButton;
    return controls->style()->subControlRect(QStyle::CC_MdiControls, &option, button, controls);
}

// The buttons of a lesson's own title bar.
QRect titleBarButton(QMdiSubWindow* sub, QStyle::SubControl button)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    const int border = 4;
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub) +
                       (sub->isMinimized() ? 2 * border : border);
    option.rect =
        QRect(border, border, sub->width() - 2 * border, height - (sub->isMinimized() ? 2 : 1) * border);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub);
}

// The expected state of the frame, as the user has left it.
struct Model {
    bool maximised = true;
    QList<LessonId> open;      // in the order they were opened
    QList<LessonId> minimised; // open lessons the user left as icons
    QList<LessonId> visits;    // open lessons, the one visited longest ago first

    std::optional<LessonId> front() const
    {
        return visits.isEmpty() ? std::nullopt : std::optional<LessonId>(visits.constLast());
    }
    void visit(LessonId id)
    {
        visits.removeAll(id);
        visits.append(id);
    }
    // The lesson visited most recently, other than `leaving`, that is not an icon.
    std::optional<LessonId> lastShown(LessonId leaving) const
    {
        for (auto it = visits.crbegin(); it != visits.crend(); ++it)
            if (*it != leaving && !minimised.contains(*it))
                return *it;
        return std::nullopt;
    }
    void opened(LessonId id)
    {
        open.append(id);
        maximised = true;
        visit(id);
    }
    void closed(LessonId id)
    {
        const bool wasFront = front() == id;
        std::optional<LessonId> after = lastShown(id);
        open.removeAll(id);
        minimised.removeAll(id);
        visits.removeAll(id);
        if (wasFront && !after && !visits.isEmpty())
            after = visits.constLast(); // only icons left
        if (wasFront && after)
            visit(*after);
    }
    // Ctrl+F6 (step 1) and Ctrl+Shift+F6 (step -1): the order of opening.
    void cycled(int step)
    {
        const auto at = open.indexOf(*front());
        if (open.size() < 2)
            return;
        const LessonId reached = open.at(((at + step) % open.size() + open.size()) % open.size());
        minimised.removeAll(reached);
        visit(reached);
    }
    void minimisedFront()
    {
        const LessonId id = *front();
        minimised.append(id);
        if (const auto shown = lastShown(id))
            visit(*shown);
    }
    void iconRestored() { minimised.removeAll(*front()); }
};

class LessonWindows : public FrameTest {
protected:
    static void SetUpTestSuite() { registerAllLessons(); }

    void SetUp() override
    {
        FrameTest::SetUp();
        VESPAL_SKIP_WITHOUT_TEST_SCREEN();
        registerAllLessons();
        for (const Lesson& lesson : lessons()) {
            const auto fresh = lesson.fresh ? lesson.fresh() : nullptr;
            designSize.append(fresh ? fresh->size() : QSize());
            designPosition.append(fresh ? fresh->pos() : QPoint());
        }
        start();
    }
    void TearDown() override
    {
        stop();
        FrameTest::TearDown();
    }

    // The program started as it starts: maximised on a 1280 × 1024 screen.
    void start()
    {
        frame = std::make_unique<MDIVespal>();
        ASSERT_TRUE(frame->MDIForm_Load());
        settle();
    }
    void stop()
    {
        for (vb::LessonForm* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        settle();
        frame.reset();
        settle();
    }

    QMdiArea* area() const { return frame->mdiArea(); }
    QMdiSubWindow* front() const { return area()->activeSubWindow(); }
    QAction* item(LessonId id) const { return frame->menuItem(lessons()[id].array, lessons()[id].index); }

    // Keys go where the keyboard focus is, as the user's do.
    QWidget* keyTarget() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : frame.get();
    }

    void chooseFromSystemMenu(QMdiSubWindow* sub, int index)
    {
        sub->showSystemMenu();
        QMenu* menu = sub->systemMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* action = menu->actions().value(index);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    }

    // Does what the user does, and keeps the model up to date.
    void perform(const Step& step, Model& model)
    {
        QMdiSubWindow* sub = front();
        switch (step.op) {
        case Op::Open:
            ASSERT_FALSE(model.open.contains(step.lesson)) << "the sequence opens a lesson already open";
            item(step.lesson)->trigger();
            model.opened(step.lesson);
            break;
        case Op::CloseMenu:
            ASSERT_TRUE(model.open.contains(step.lesson)) << "the sequence closes a lesson that isn't open";
            item(step.lesson)->trigger();
            model.closed(step.lesson);
            break;
        case Op::CloseBox: {
            ASSERT_NE(sub, nullptr);
            const auto closed = idOf(sub);
            if (sub->isMaximized()) {
                QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
                ASSERT_NE(controls, nullptr);
                ASSERT_TRUE(controls->isVisible());
                clickAt(controls, menuBarButton(controls, sub, QStyle::SC_MdiCloseButton).center());
            } else {
                clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarCloseButton).center());
            }
            ASSERT_TRUE(closed);
            model.closed(*closed);
            break;
        }
        case Op::CtrlF4: {
            ASSERT_NE(sub, nullptr);
            const auto closed = idOf(sub);
            QTest::keyClick(keyTarget(), Qt::Key_F4, Qt::ControlModifier);
            ASSERT_TRUE(closed);
            model.closed(*closed);
            break;
        }
        case Op::CtrlF6:
        case Op::CtrlShiftF6:
            QTest::keyClick(keyTarget(), Qt::Key_F6,
                            step.op == Op::CtrlF6 ? Qt::ControlModifier
                                                  : Qt::ControlModifier | Qt::ShiftModifier);
            if (!model.open.isEmpty())
                model.cycled(step.op == Op::CtrlF6 ? 1 : -1);
            break;
        case Op::CtrlTab:
        case Op::CtrlShiftTab: {
            // As the keyboard sends them: Shift+Tab comes as a back tab.
            const bool back = step.op == Op::CtrlShiftTab;
            const Qt::KeyboardModifiers held =
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            QTest::keyPress(keyTarget(), Qt::Key_Control);
            if (back)
                QTest::keyPress(keyTarget(), Qt::Key_Shift, Qt::ControlModifier);
            QTest::keyClick(keyTarget(), back ? Qt::Key_Backtab : Qt::Key_Tab, held);
            if (back)
                QTest::keyRelease(keyTarget(), Qt::Key_Shift, held);
            QTest::keyRelease(keyTarget(), Qt::Key_Control, Qt::ControlModifier);
            if (!model.open.isEmpty())
                model.cycled(back ? -1 : 1);
            break;
        }
        case Op::Restore: {
            ASSERT_NE(sub, nullptr);
            if (sub->isMinimized()) {
                clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarNormalButton).center());
                model.iconRestored();
                break;
            }
            QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_NE(controls, nullptr);
            ASSERT_TRUE(controls->isVisible());
            clickAt(controls, menuBarButton(controls, sub, QStyle::SC_MdiNormalButton).center());
            model.maximised = false;
            break;
        }
        case Op::Maximise:
            ASSERT_NE(sub, nullptr);
            clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarMaxButton).center());
            model.maximised = true;
            break;
        case Op::RestoreMenu:
            ASSERT_NE(sub, nullptr);
            chooseFromSystemMenu(sub, 0);
            model.maximised = false;
            break;
        case Op::MaximiseMenu:
            ASSERT_NE(sub, nullptr);
            chooseFromSystemMenu(sub, 4);
            model.maximised = true;
            break;
        case Op::Minimise: {
            ASSERT_NE(sub, nullptr);
            ASSERT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint) << "the sequence minimises a "
                                                                              "lesson without the button";
            if (sub->isMaximized()) {
                QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
                ASSERT_NE(controls, nullptr);
                clickAt(controls, menuBarButton(controls, sub, QStyle::SC_MdiMinButton).center());
            } else {
                clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarMinButton).center());
            }
            model.minimisedFront();
            break;
        }
        case Op::IconReturn:
        case Op::IconMenu:
        case Op::IconDClick:
            ASSERT_NE(sub, nullptr);
            ASSERT_TRUE(sub->isMinimized()) << "the sequence restores an icon that isn't in front";
            if (step.op == Op::IconReturn) {
                QTest::keyClick(keyTarget(), Qt::Key_Return);
            } else if (step.op == Op::IconMenu) {
                QTest::keyClick(keyTarget(), Qt::Key_Minus, Qt::AltModifier);
                QMenu* menu = sub->systemMenu();
                ASSERT_TRUE(menu->isVisible()) << "Alt+- opened no menu";
                // The first item restores the window ("Restaurer").
                QTest::keyClick(menu, Qt::Key_Down);
                ASSERT_EQ(menu->activeAction(), menu->actions().value(0));
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // Two clicks through the main window, which make a double click.
                const QPoint title = titleBarButton(sub, QStyle::SC_TitleBarLabel).center();
                test_support::movePointer(sub, title);
                QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                   sub->mapTo(frame.get(), title));
            }
            model.iconRestored();
            break;
        }
        settle();
    }

    static std::optional<LessonId> idOf(const QMdiSubWindow* sub)
    {
        if (!sub)
            return std::nullopt;
        for (int id = 0; id < int(lessons().size()); ++id)
            if (QString::fromLatin1(lessons()[id].form) == sub->widget()->objectName())
                return LessonId(id);
        return std::nullopt;
    }

    // The rule, after any step.
    void expectRule(const Model& model)
    {
        const QRect client = area()->viewport()->rect();
        for (int id = 0; id < int(lessons().size()); ++id) {
            const bool open = model.open.contains(LessonId(id));
            SCOPED_TRACE(lessons()[id].form);
            EXPECT_EQ(vb::Forms::isLoaded(lessons()[id].form), open);
            EXPECT_EQ(item(LessonId(id))->isChecked(), open);
        }
        if (model.open.isEmpty())
            return;
        QMdiSubWindow* sub = front();
        ASSERT_NE(sub, nullptr) << "no lesson in front";
        ASSERT_TRUE(model.front());
        EXPECT_EQ(idOf(sub), model.front()) << "in front: " << qPrintable(sub->widget()->objectName())
                                            << ", expected " << lessons()[*model.front()].form;
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(area()->subWindowList(QMdiArea::StackingOrder).constLast(), sub)
            << "the lesson in front is hidden";
        for (LessonId id : model.open) {
            QMdiSubWindow* w = subWindowOf(lessons()[id].form);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isMinimized(), model.minimised.contains(id)) << lessons()[id].form;
        }
        if (sub->isMinimized()) {
            // The icon holds the keys.
            EXPECT_EQ(QApplication::focusWidget(), sub);
            return;
        }
        // The keys go to the lesson in front.
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == sub->widget() || sub->widget()->isAncestorOf(focus)))
            << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << " "
            << (focus ? qPrintable(focus->objectName()) : "") << " of "
            << (focus ? qPrintable(focus->window()->objectName()) : "no window");
        if (model.maximised) {
            EXPECT_TRUE(sub->isMaximized()) << qPrintable(sub->widget()->objectName());
            EXPECT_EQ(sub->geometry(), client) << qPrintable(sub->widget()->objectName());
            return;
        }
        for (LessonId id : model.open) {
            QMdiSubWindow* w = subWindowOf(lessons()[id].form);
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE(lessons()[id].form);
            EXPECT_FALSE(w->isMaximized());
            if (w->isMinimized())
                continue;
            if (designSize[id].isValid()) {
                EXPECT_EQ(w->widget()->size(), designSize[id]);
            }
            if (w->width() <= client.width() && w->height() <= client.height()) {
                EXPECT_TRUE(client.contains(w->geometry())) << "at " << w->x() << ", " << w->y();
            }
            if (!designPosition[id].isNull()) {
                EXPECT_EQ(w->pos(),
                          app::insideArea(QRect(designPosition[id], w->size()), client.size()).topLeft());
            }
        }
    }

    // Runs the steps in a program just started.
    void run(const std::vector<Step>& steps)
    {
        stop();
        start();
        Model model;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("step %1: %2").arg(i + 1).arg(stepText(steps[i])).toStdString());
            perform(steps[i], model);
            if (HasFatalFailure())
                return;
            expectRule(model);
        }
    }

    std::unique_ptr<MDIVespal> frame;
    QList<QSize> designSize;
    QList<QPoint> designPosition;
};

} // namespace

TEST_F(LessonWindows, StayMaximisedUntilTheUserRestoresThem)
{
    using O = Op;
    const struct {
        const char* name;
        std::vector<Step> steps;
    } sequences[] = {
        {"one lesson, closed by its box", {{O::Open, Spectre}, {O::CloseBox}}},
        {"one lesson, restored then closed from the keyboard",
         {{O::Open, Contrastes}, {O::Restore}, {O::Maximise}, {O::Restore}, {O::CtrlF4}}},
        {"two lessons, Ctrl+F6 then Ctrl+F4",
         {{O::Open, Spectre}, {O::Open, Filtres}, {O::CtrlF6}, {O::CtrlF4}}},
        {"three lessons, Ctrl+F6 once, then closed",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Open, Contrastes},
          {O::CtrlF6},
          {O::CtrlF4},
          {O::CtrlF4}}},
        {"three lessons, Ctrl+F6 twice, then closed",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Open, Contrastes},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::CtrlF4},
          {O::CloseBox}}},
        {"restored, maximised again, then the others closed by menu and box",
         {{O::Open, IlluminantD},
          {O::Restore},
          {O::Maximise},
          {O::Open, Soleil},
          {O::Open, Illuminants},
          {O::CloseMenu, Illuminants},
          {O::CloseMenu, IlluminantD}}},
        {"restored, maximised again, then the others closed by box",
         {{O::Open, IlluminantD},
          {O::Restore},
          {O::Maximise},
          {O::Open, Soleil},
          {O::Open, Illuminants},
          {O::CloseBox},
          {O::CtrlF6},
          {O::CloseBox}}},
        {"restored lessons stay restored when cycled and closed, until a lesson is opened",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Restore},
          {O::CtrlF6},
          {O::Open, Soleil},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::Restore},
          {O::CloseMenu, Filtres},
          {O::CloseBox},
          {O::Open, Contrastes},
          {O::Restore},
          {O::Maximise},
          {O::CtrlF6},
          {O::CtrlF4}}},
        {"two lessons, one restored, a third opens maximised and the others follow",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Restore},
          {O::Open, Soleil},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::CtrlF6}}},
        {"restored, every lesson closed, the next ones open maximised",
         {{O::Open, Filtres},
          {O::Restore},
          {O::CloseBox},
          {O::Open, Spectre},
          {O::Open, Filtres},
          {O::CtrlF6}}},
        {"four lessons, through the system menus",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Open, Soleil},
          {O::Open, Contrastes},
          {O::RestoreMenu},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::MaximiseMenu},
          {O::CtrlF6},
          {O::CloseBox},
          {O::CtrlF4},
          {O::CloseMenu, Spectre},
          {O::CtrlF4}}},
        {"Contrastes minimised: the lesson behind takes the front and the keys; Ctrl+F6 shows it "
         "maximised",
         {{O::Open, Spectre},
          {O::Open, Contrastes},
          {O::Minimise},
          {O::CtrlF6},
          {O::Minimise},
          {O::Open, Filtres},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::Minimise},
          {O::CloseMenu, Filtres},
          {O::CtrlF4},
          {O::Restore},
          {O::CtrlF4}}},
        {"Contrastes minimised among restored lessons, reached again by Ctrl+F6 still restored",
         {{O::Open, Soleil},
          {O::Open, Illuminants},
          {O::Open, Contrastes},
          {O::Restore},
          {O::Minimise},
          {O::CtrlF6},
          {O::Minimise},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::CloseBox},
          {O::CtrlF6},
          {O::Maximise},
          {O::CtrlF6},
          {O::CloseMenu, Contrastes},
          {O::CtrlF4}}},
        {"Contrastes minimised, the lesson in front closed: the lesson left shown takes the front",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Open, Contrastes},
          {O::Minimise},
          {O::CtrlF4},
          {O::CtrlTab},
          {O::Minimise},
          {O::CloseBox},
          {O::Open, Soleil},
          {O::CloseMenu, Soleil}}},
        {"Contrastes alone, minimised, then closed from its icon",
         {{O::Open, Contrastes}, {O::Minimise}, {O::CtrlF6}, {O::CloseBox}}},
        {"three lessons, Ctrl+Shift+F6 and Ctrl+Shift+Tab go back through them, Ctrl+F6 and Ctrl+Tab forth",
         {{O::Open, Spectre},
          {O::Open, Filtres},
          {O::Open, Soleil},
          {O::CtrlShiftF6},
          {O::CtrlShiftF6},
          {O::CtrlShiftTab},
          {O::CtrlShiftTab},
          {O::CtrlTab},
          {O::CtrlF6},
          {O::Restore},
          {O::CtrlShiftTab},
          {O::CtrlShiftF6},
          {O::CtrlTab},
          {O::CloseBox},
          {O::CtrlShiftF6}}},
        {"Contrastes alone as an icon, restored by Return, by its system menu from the keys, by a double "
         "click and by its button, maximised as the set is",
         {{O::Open, Contrastes},
          {O::Minimise},
          {O::IconReturn},
          {O::Minimise},
          {O::IconMenu},
          {O::Minimise},
          {O::IconDClick},
          {O::Minimise},
          {O::Restore},
          {O::CtrlF4}}},
        {"the last lesson shown closed, the icon left restored as the set is: restored, then maximised",
         {{O::Open, Spectre},
          {O::Open, Contrastes},
          {O::Restore},
          {O::Minimise},
          {O::CloseMenu, Spectre},
          {O::IconReturn},
          {O::Maximise},
          {O::Open, Filtres},
          {O::CtrlShiftF6},
          {O::Minimise},
          {O::CloseBox},
          {O::IconDClick},
          {O::CtrlF6},
          {O::CtrlF4}}},
        {"Contrastes minimised among maximised lessons, reached backwards, closed as an icon",
         {{O::Open, Spectre},
          {O::Open, Contrastes},
          {O::Open, Filtres},
          {O::CtrlShiftTab},
          {O::Minimise},
          {O::CtrlShiftTab},
          {O::CtrlShiftTab},
          {O::CtrlTab},
          {O::Minimise},
          {O::CloseMenu, Filtres},
          {O::CloseMenu, Spectre},
          {O::CtrlF4}}},
        {"four lessons restored at once, then each maximised in turn",
         {{O::Open, Illuminants},
          {O::Open, IlluminantD},
          {O::Open, Soleil},
          {O::Open, Spectre},
          {O::Restore},
          {O::Maximise},
          {O::Restore},
          {O::CtrlF6},
          {O::Maximise},
          {O::CtrlF6},
          {O::CtrlF6},
          {O::CloseMenu, Soleil},
          {O::CtrlF4},
          {O::CloseBox},
          {O::CloseBox}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        run(sequence.steps);
    }
}

// Random sequences of the same steps, each checked against the same rule.
TEST_F(LessonWindows, RandomSequencesKeepTheRule)
{
    constexpr int kSequences = 6;
    constexpr int kSteps = 24;
    for (int seed = 1; seed <= kSequences; ++seed) {
        SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
        stop();
        start();
        std::mt19937 random(static_cast<unsigned>(seed));
        Model model;
        for (int i = 0; i < kSteps; ++i) {
            // The steps that make sense now.
            std::vector<Step> choices;
            if (model.open.size() < 4)
                for (int id = 0; id < int(lessons().size()); ++id)
                    if (lessons()[id].fresh && !model.open.contains(LessonId(id)))
                        choices.push_back({Op::Open, LessonId(id)});
            for (LessonId id : model.open)
                choices.push_back({Op::CloseMenu, id});
            if (!model.open.isEmpty()) {
                choices.push_back({Op::CloseBox});
                choices.push_back({Op::CtrlF4});
                choices.push_back({Op::CtrlF6});
                choices.push_back({Op::CtrlTab});
                choices.push_back({Op::CtrlShiftF6});
                choices.push_back({Op::CtrlShiftTab});
                const auto inFront = model.front();
                const bool icon = inFront && model.minimised.contains(*inFront);
                if (icon)
                    for (Op restore : {Op::Restore, Op::IconReturn, Op::IconMenu, Op::IconDClick})
                        choices.push_back({restore});
                else
                    choices.push_back({model.maximised ? (i % 2 ? Op::Restore : Op::RestoreMenu)
                                                       : (i % 2 ? Op::Maximise : Op::MaximiseMenu)});
                if (inFront == Contrastes && !icon)
                    choices.push_back({Op::Minimise});
            }
            const Step step =
                choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            SCOPED_TRACE(QStringLiteral("step %1: %2").arg(i + 1).arg(stepText(step)).toStdString());
            perform(step, model);
            if (HasFatalFailure())
                return;
            expectRule(model);
            if (HasFailure())
                return;
        }
    }
}

// No lesson's system menu, opened by the mouse or by Alt+-, offers to keep
// the lesson above the others (an item that hid every lesson opened after
// it): maximised, it holds restore, move, size, minimise where the lesson has
// it, maximise and close, in French.
TEST_F(LessonWindows, SystemMenusHoldNoStayOnTopItem)
{
    ASSERT_TRUE(app::installQtFrench()); // as the program starts
    stop();
    start();
    const auto expectItems = [](QMenu* menu, bool minimise) {
        ASSERT_TRUE(menu->isVisible()) << "no system menu";
        QStringList items;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            items << action->text().remove(u'&');
            EXPECT_FALSE(action->isCheckable()) << qPrintable(action->text());
        }
        QStringList expected = {"Restaurer", "Déplacer", "Taille", "Réduire", "Agrandir", "Fermer"};
        if (!minimise)
            expected.removeAll(QStringLiteral("Réduire"));
        EXPECT_EQ(items.join(u','), expected.join(u','));
        menu->close();
    };
    Model model;
    for (int id = 0; id < int(lessons().size()); ++id) {
        SCOPED_TRACE(lessons()[id].form);
        if (!lessons()[id].fresh)
            continue;
        perform({Op::Open, LessonId(id)}, model);
        ASSERT_FALSE(HasFatalFailure());
        QMdiSubWindow* sub = front();
        ASSERT_NE(sub, nullptr);
        const bool minimise = sub->windowFlags() & Qt::WindowMinimizeButtonHint;
        // Maximised: the lesson's icon at the left of the menu bar.
        QWidget* icon = frame->menuBar()->cornerWidget(Qt::TopLeftCorner);
        ASSERT_TRUE(icon && icon->isVisible());
        clickAt(icon, icon->rect().center());
        settle();
        expectItems(sub->systemMenu(), minimise);
        // Restored: the icon at the left of its title bar, and Alt+-.
        perform({Op::Restore}, model);
        ASSERT_FALSE(sub->isMaximized());
        clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarSysMenu).center());
        settle();
        expectItems(sub->systemMenu(), minimise);
        QTest::keyClick(keyTarget(), Qt::Key_Minus, Qt::AltModifier);
        expectItems(sub->systemMenu(), minimise);
        perform({Op::CloseMenu, LessonId(id)}, model);
        expectRule(model);
    }
}

// "Contrastes de couleur" minimised, another lesson open: the other lesson takes
// the front, filling the area or restored as the set is, and the keys go to it
// at once: Tab moves through its controls and the arrows move its slider.
TEST_F(LessonWindows, MinimisingTheFrontLessonHandsTheKeysToTheNext)
{
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "restored");
        std::vector<Step> steps = {{Op::Open, IlluminantD}, {Op::Open, Contrastes}};
        if (!maximised)
            steps.push_back({Op::Restore});
        steps.push_back({Op::Minimise});
        run(steps);
        ASSERT_FALSE(HasFailure());
        vb::LessonForm* lesson = vb::Forms::find(QStringLiteral("frmIlluminantD"));
        ASSERT_NE(lesson, nullptr);
        auto* temperature = lesson->findChild<vb::Slider*>(QStringLiteral("sldTemperature"));
        ASSERT_NE(temperature, nullptr);
        ASSERT_EQ(front(), subWindowOf(QStringLiteral("frmIlluminantD")));
        EXPECT_EQ(front()->isMaximized(), maximised);

        QWidget* slider = temperature->qtSlider();
        const QWidget* first = QApplication::focusWidget();
        for (int tab = 0; tab < 20 && QApplication::focusWidget() != slider; ++tab) {
            QTest::keyClick(keyTarget(), Qt::Key_Tab);
            const QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && lesson->isAncestorOf(focus)) << "Tab left the lesson";
            if (tab == 0 && first != slider) {
                EXPECT_NE(focus, first) << "Tab did nothing";
            }
        }
        ASSERT_EQ(QApplication::focusWidget(), slider) << "Tab never reached the slider";
        const int before = temperature->Value();
        QTest::keyClick(keyTarget(), Qt::Key_Up);
        QTest::keyClick(keyTarget(), Qt::Key_Right);
        settle();
        EXPECT_NE(temperature->Value(), before) << "the arrows did nothing";
    }
}

// "Contrastes de couleur" minimised then restored by its own button, another
// lesson open and restored: it comes back at its design size, inside the
// client area, in front.
TEST_F(LessonWindows, MinimisedThenRestoredTakesItsDesignSize)
{
    run({{Op::Open, Spectre}, {Op::Open, Contrastes}, {Op::Minimise}, {Op::Restore}});
    QMdiSubWindow* sub = subWindowOf(QStringLiteral("frmContraste"));
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMinimized());
    clickAt(sub, titleBarButton(sub, QStyle::SC_TitleBarNormalButton).center());
    settle();
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(sub->widget()->size(), designSize[Contrastes]);
    EXPECT_EQ(front(), sub);
    expectRule(Model{false, {Spectre, Contrastes}, {}, {Spectre, Contrastes}});
}

// With several lessons restored at once, each lies wholly inside the client
// area, on a large screen and on the smallest one the program advises.
TEST_F(LessonWindows, RestoredLessonsLieInsideTheClientArea)
{
    const struct {
        const char* screen;
        QSize frameSize; // the main window on that screen, less a task bar
    } screens[] = {
        {"1280 x 1024", {1280, 984}},
        {"1024 x 768", {1024, 738}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screen);
        stop();
        start();
        frame->showNormal();
        frame->setGeometry(QRect(QPoint(0, 0), screen.frameSize));
        settle();
        const std::vector<Step> steps = {{Op::Open, Illuminants},
                                         {Op::Open, IlluminantD},
                                         {Op::Open, Soleil},
                                         {Op::Open, Contrastes},
                                         {Op::Restore},
                                         {Op::CtrlF6},
                                         {Op::CtrlF6},
                                         {Op::CtrlF6}};
        Model model;
        for (const Step& step : steps) {
            SCOPED_TRACE(stepText(step).toStdString());
            perform(step, model);
            ASSERT_FALSE(HasFatalFailure());
            expectRule(model);
        }
        // The solar window stands at its own design place.
        QMdiSubWindow* solar = subWindowOf(QStringLiteral("frmSunSpectrum"));
        ASSERT_NE(solar, nullptr);
        EXPECT_EQ(solar->pos(), designPosition[Soleil]);

        // A lesson larger than a small screen's area is reached whole, title
        // bar and buttons included, through the area's scroll bars.
        QMdiArea* area = frame->mdiArea();
        const auto extent = [area] {
            QRect all;
            for (QMdiSubWindow* sub : area->subWindowList())
                all |= sub->geometry();
            return all;
        };
        const QSize view = area->viewport()->size();
        if (extent().right() >= view.width()) {
            EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            settle();
            EXPECT_LT(extent().right(), view.width());
        }
        if (extent().bottom() >= view.height()) {
            EXPECT_TRUE(area->verticalScrollBar()->isVisible());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            settle();
            EXPECT_LT(extent().bottom(), view.height());
        }
    }
}

namespace {

// A file dialog that is a window of its own: it takes the focus while the user
// chooses, and the desktop gives it back to the main window only after the
// program has gone on with the file chosen.
class DialogWindow final : public vb::FileDialogService {
public:
    explicit DialogWindow(QString answer) : m_answer(std::move(answer)) {}
    std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        QWidget dialog;
        dialog.show();
        dialog.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
        dialog.hide();
        return m_answer;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

private:
    QString m_answer;
};

} // namespace

// In "Histogramme des couleurs", with another lesson open behind, the user loads
// a picture (the file dialog takes the focus meanwhile) and clicks "Inverser les
// couleurs". Each pass disables a control that holds the focus. The focus stays
// in the histogram window, which stays in front, maximised, whatever the user
// does next.
TEST_F(LessonWindows, LoadingAndInvertingKeepTheHistogramInFront)
{
    frmCadreImage::setPassYieldInterval(0);
    QTemporaryDir folder;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    const QString file = folder.filePath(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(picture.save(file));

    const auto expectHistogramInFront = [this] {
        QMdiSubWindow* sub = subWindowOf(QStringLiteral("frmHisto"));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(front(), sub);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == sub->widget() || sub->widget()->isAncestorOf(focus)))
            << "the focus is in " << (focus ? qPrintable(focus->window()->objectName()) : "no window");
    };

    const struct {
        const char* name;
        std::function<void()> act;
    } nexts[] = {
        {"Tab", [this] { QTest::keyClick(keyTarget(), Qt::Key_Tab); }},
        {"another window comes and goes", [this] { test_support::awayAndBack(frame.get(), {}, 3); }},
    };
    for (const auto& next : nexts) {
        SCOPED_TRACE(next.name);
        run({{Op::Open, Filtres}, {Op::Open, Histogramme}});
        const Model model{true, {Filtres, Histogramme}, {}, {Filtres, Histogramme}};
        auto* histo = dynamic_cast<frmCadreImage*>(vb::Forms::find(QStringLiteral("frmHisto")));
        ASSERT_NE(histo, nullptr);
        histo->sstTabs->setCurrentIndex(0);
        vb::services().fileDialog = std::make_unique<DialogWindow>(file);
        QTest::mouseClick(histo->cmdOpen, Qt::LeftButton);
        settle();
        frame->activateWindow(); // the dialog gone, the desktop gives the focus back
        settle();
        ASSERT_TRUE(histo->chkNegatif->isEnabled());
        expectHistogramInFront();
        expectRule(model);

        QTest::mouseClick(histo->chkNegatif->qtButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(histo->chkNegatif->Value(), 1);
        expectHistogramInFront();

        next.act();
        settle();
        expectHistogramInFront();
        expectRule(model);
    }
}
