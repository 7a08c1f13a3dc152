/*
 * GoogleTest cases, run on the FrameFixture, that check the MDI frame's menu bar and how it drives
 * lesson windows. Each test builds an MDIVespal, reaches actions through namedItem or menuItem,
 * and triggers them. It then checks the vb::Forms registry, the action's tick and the hosting
 * QMdiSubWindow. The fixture's fakes() record message boxes and opened addresses, and `ended`
 * counts how often the program ended. Loops over app::lessonMenus() let one test cover every
 * catalogue entry, separators included.
 */
#include "FrameFixture.h"

#include "app/LessonCatalogue.h"
#include "app/MDIVespal.h"
#include "platform/controls/Label.h"
#include "platform/forms/LessonForm.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Flattens a menu's actions into captions, writing separators as "-", so a whole menu's layout is
// compared in one EXPECT_EQ.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A shown lesson form's parent is its MDI subwindow; qobject_cast yields null if the form has no
// parent of that type.
QMdiSubWindow* subWindowOf(vb::LessonForm* form)
{
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Records the closing steps in the order they run.
class RecordingFrame : public MDIVespal {
public:
    // Keeps a reference to the caller's list, so the list must outlive the frame.
    explicit RecordingFrame(QStringList& log) : m_log(log) {}

protected:
    void closeHelpWindows() override { m_log << QStringLiteral("help"); }
    void removeOwnerDrawnMenus() override
    {
        m_log << QStringLiteral("menus");
        // Logs how many forms are loaded at the moment menus are removed, which shows whether
        // lessons were still open at that step.
        m_log << QStringLiteral("open:%1").arg(vb::Forms::loaded().size());
    }

private:
    QStringList& m_log;
};

} // namespace

TEST_F(FrameTest, MenuBarHasEveryEntryInOrder)
{
    MDIVespal frame;
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Vespal"));
    // The frame registers itself as the single instance when constructed.
    EXPECT_EQ(MDIVespal::instance(), &frame);
    EXPECT_EQ(captions(frame.menuBar()->actions()),
              (QStringList{"Quitter", "Spectre de lumière", "Caractéristiques d'une couleur",
                           "Systèmes de couleurs", "Synthèses des couleurs", "Couleur des objets",
                           "Composition des images", "Aide"}));
    // Submenus are found by object name; each "-" pins a separator to its exact position.
    EXPECT_EQ(captions(frame.namedItem(QStringLiteral("Mnu_Spectres"))->menu()->actions()),
              (QStringList{"Dispersion de la lumière", "Spectre", "Filtres colorés", "-",
                           "Rayonnement du corps noir", "Lampe à incandescence", "Profil spectral du Soleil",
                           "Profils spectraux d'illuminants", "Illuminants D (daylight)"}));
    EXPECT_EQ(captions(frame.namedItem(QStringLiteral("Mnu_Couleur"))->menu()->actions()),
              (QStringList{"Objets colorés", "Contrastes de couleur", "-", "Absorbance de solutions colorées",
                           "Loi de Beer-Lambert", "-", "Dichromatisme", "Test d'Ishihara"}));
    EXPECT_EQ(captions(frame.namedItem(QStringLiteral("Mnu_Composition"))->menu()->actions()),
              (QStringList{"Composantes RVB d'une image", "Quadrichromie", "-", "Echelle des gris",
                           "Télévision", "Histogramme des couleurs"}));
    EXPECT_EQ(captions(frame.namedItem(QStringLiteral("Mnu_Help"))->menu()->actions()),
              (QStringList{"Sommaire de l'aide de Vespal", "Index de l'aide de Vespal", "-",
                           "Visiter le site de l'auteur", "A propos de "}));
    // No item is ticked at start-up; no caption carries an access key.
    for (const auto& menu : app::lessonMenus())
        for (const auto& item : menu.items) {
            // menuItem resolves a catalogue array name plus index to its action, so a null here
            // means the catalogue and the built menu disagree.
            QAction* action = frame.menuItem(menu.arrayName, item.index);
            ASSERT_NE(action, nullptr);
            EXPECT_FALSE(action->isChecked());
            EXPECT_FALSE(action->text().contains(QLatin1Char('&')));
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
    // menuItem answers null both for an index with no item in a known array and for an array name
    // that does not exist.
    EXPECT_EQ(frame.menuItem(QStringLiteral("Mnu_Syst"), 4), nullptr);
    EXPECT_EQ(frame.menuItem(QStringLiteral("Mnu_Nothing"), 0), nullptr);
}

TEST_F(FrameTest, EveryLessonItemOpensAndClosesItsWindowWithItsTick)
{
    MDIVespal frame;
    frame.show();
    for (const auto& menu : app::lessonMenus()) {
        for (const auto& item : menu.items) {
            SCOPED_TRACE((menu.arrayName + QStringLiteral("(%1)").arg(item.index)).toStdString());
            QAction* action = frame.menuItem(menu.arrayName, item.index);
            ASSERT_NE(action, nullptr);
            // Separator entries still have actions, but triggering one must load no form.
            if (item.isSeparator()) {
                action->trigger();
                EXPECT_TRUE(vb::Forms::loaded().isEmpty());
                continue;
            }
            // Choose: the window opens maximised, with its caption and title, ticked.
            action->trigger();
            // find returns the loaded form by name, so null means the trigger did not load it.
            vb::LessonForm* form = vb::Forms::find(item.formName);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(action->isChecked());
            EXPECT_EQ(form->Caption(), item.windowCaption);
            // The stand-in windows carry the lesson's title (a built lesson has its own test).
            if (qobject_cast<test_support::EmptyLessonForm*>(form)) {
                auto* title = form->findChild<vb::Label*>(QStringLiteral("lblTitre"));
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(title->Caption(), item.title);
            }
            ASSERT_NE(subWindowOf(form), nullptr);
            EXPECT_TRUE(subWindowOf(form)->isMaximized());
            // A minimise button only where the window asks for one (a built
            // lesson may, whichever of them this program has registered).
            EXPECT_EQ(bool(subWindowOf(form)->windowFlags() & Qt::WindowMinimizeButtonHint),
                      form->MinButton());
            EXPECT_EQ(frame.mdiArea()->activeSubWindow(), subWindowOf(form));

            // Choose again: unloaded, tick gone.
            action->trigger();
            EXPECT_FALSE(vb::Forms::isLoaded(item.formName));
            EXPECT_FALSE(action->isChecked());
            // Lets events queued by the unload run before the same item is opened again.
            QCoreApplication::processEvents();

            // Open anew, then close by its own close box.
            action->trigger();
            form = vb::Forms::find(item.formName);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(action->isChecked());
            // Closing the subwindow directly must unload the form and clear the tick, just as
            // choosing the item again does.
            subWindowOf(form)->close();
            EXPECT_FALSE(vb::Forms::isLoaded(item.formName));
            EXPECT_FALSE(action->isChecked());
            QCoreApplication::processEvents();
        }
    }
    // After every item has been opened and closed twice, no subwindow may remain.
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
}

TEST_F(FrameTest, ClosingTheMainWindowUnloadsEveryLessonInOrder)
{
    QStringList log;
    RecordingFrame frame(log);
    frame.show();
    // Three items from three different menus, all opened together before the frame closes.
    const std::pair<const char*, int> chosen[] = {{"Mnu_Spectre", 4}, {"Mnu_Syst", 2}, {"Mnu_Compo", 5}};
    for (const auto& [array, index] : chosen)
        frame.menuItem(QString::fromUtf8(array), index)->trigger();
    for (const auto& [array, index] : chosen)
        EXPECT_TRUE(frame.menuItem(QString::fromUtf8(array), index)->isChecked()); // all ticked at once
    EXPECT_EQ(vb::Forms::loaded().size(), 3);

    // Closing the frame runs the overridden closing steps, which write into log.
    frame.close();
    // Help steps, then the menu steps while the lessons are still open, then the
    // lessons go, then the program ends.
    EXPECT_EQ(log, (QStringList{"help", "menus", "open:3"}));
    // The program ends exactly once, after the lessons are unloaded.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(vb::Forms::loaded().isEmpty());
    for (const auto& [array, index] : chosen)
        EXPECT_FALSE(frame.menuItem(QString::fromUtf8(array), index)->isChecked());
}

// A lesson is opened first so that a refused quit can be seen to leave it loaded.
TEST_F(FrameTest, QuitterAsksAndEndsOnlyOnYes)
{
    MDIVespal frame;
    frame.show();
    frame.menuItem(QStringLiteral("Mnu_Caract"), 0)->trigger();
    QAction* quit = frame.namedItem(QStringLiteral("Mnu_End"));

    // Answers are queued before the trigger and consumed by the next message box shown.
    fakes().message->answers.push_back(vb::vbNo);
    quit->trigger();
    ASSERT_EQ(fakes().message->shown.size(), 1u);
    EXPECT_EQ(fakes().message->shown[0].prompt, QStringLiteral("Voulez-vous quitter l'application ?"));
    // The style is the sum of the Yes/No button flag and the question icon flag.
    EXPECT_EQ(fakes().message->shown[0].style, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(fakes().message->shown[0].title, vb::appTitle());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(vb::Forms::isLoaded(QStringLiteral("frmTeinte")));

    fakes().message->answers.push_back(vb::vbYes);
    quit->trigger();
    // A Yes answer ends the program at once.
    EXPECT_EQ(ended, 1);
    // Ended at once: no unload handler ran, the lesson's tick is still there.
    EXPECT_TRUE(frame.menuItem(QStringLiteral("Mnu_Caract"), 0)->isChecked());
}

TEST_F(FrameTest, WebItemOpensTheMakerSiteOrIsDisabled)
{
    {
        MDIVespal frame;
        EXPECT_FALSE(frame.namedItem(QStringLiteral("Mnu_Web"))->isEnabled());
    }
    // Once an address is set, frames built afterwards enable the Web item; the shell fake only
    // records the address, so nothing is contacted.
    app::setMakerSiteAddress(QStringLiteral("http://127.0.0.1:1/vespal/"));
    MDIVespal frame;
    QAction* web = frame.namedItem(QStringLiteral("Mnu_Web"));
    ASSERT_TRUE(web->isEnabled());
    web->trigger();
    EXPECT_EQ(fakes().shell->opened, QStringList{QStringLiteral("http://127.0.0.1:1/vespal/")});
}

TEST_F(FrameTest, LessonsLayOutAgainWhenTheFrameComesBackFromMinimised)
{
    MDIVespal frame;
    frame.show();
    app::LessonItem probe;
    probe.menuArray = QStringLiteral("Mnu_Probe");
    probe.formName = QStringLiteral("frmFrameProbe");
    probe.windowCaption = QStringLiteral("Sonde");
    probe.title = QStringLiteral(" SONDE ");
    // Registers a factory under a new form name so the test gets a lesson form without any menu
    // entry.
    vb::Forms::registerForm(probe.formName, [probe] { return new test_support::EmptyLessonForm(probe); });
    vb::Forms::show(probe.formName);
    vb::LessonForm* form = vb::Forms::find(probe.formName);
    ASSERT_NE(form, nullptr);
    auto* title = form->findChild<vb::Label*>(QStringLiteral("lblTitre"));
    QMdiSubWindow* sub = subWindowOf(form);
    // Takes the subwindow out of the maximised state so the resize below is not overridden.
    sub->showNormal();

    frame.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(frame.isMinimized());
    // While the frame is minimised, the label is moved and the subwindow resized; neither may
    // trigger a layout.
    title->move(0, 0);
    sub->resize(sub->width() + 40, sub->height() + 20);
    EXPECT_EQ(title->pos(), QPoint(0, 0)); // nothing laid out while minimised

    frame.setWindowState(Qt::WindowNoState);
    // Restoring the frame lays the lesson out again: the title goes to y 8 and is centred, e.g. a
    // form 300 wide and a title 100 wide gives x = (300 - 100) / 2 = 100.
    EXPECT_EQ(title->y(), 8); // laid out again on restore
    EXPECT_EQ(title->x(), (form->width() - title->width()) / 2);
}
