/*
 * Tests how lesson windows behave in the MDI frame after a real start-up. Three forms with a 640 x
 * 480 design size are registered, and the frame is loaded maximised. Each test opens some of them
 * and checks that closing, restoring, Ctrl+F6 and Ctrl+F4 either keep the front window maximised
 * over the whole viewport or restore windows at their design size. Other tests check that F10 or a
 * lone Alt activate the menu bar, and that Qt's French translation reaches file dialogs and
 * standard buttons.
 */
#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "app/Translation.h"
#include "platform/forms/LessonForm.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// A lesson window of a known design size, 640 × 480 pixels.
class SizedLesson : public vb::LessonForm {
public:
    // The size set here is the one a restore brings back, as checked after showNormal.
    explicit SizedLesson(const QString& name) : vb::LessonForm(name) { resize(640, 480); }
};

class WindowKeys : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Each factory captures its own name, so every show builds a fresh SizedLesson under that
        // name.
        for (const char* name : {"frmSizedA", "frmSizedB", "frmSizedC"}) {
            const QString formName = QString::fromLatin1(name);
            vb::Forms::registerForm(formName, [formName] { return new SizedLesson(formName); });
        }
        // Started as the program starts it: maximised, with its owner-drawn menus.
        ASSERT_TRUE(frame.MDIForm_Load());
        // Lets the maximised show and the menu set-up finish before any test opens a window.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Every lesson still open is unloaded, so each test starts with an empty work area.
        for (vb::LessonForm* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        QCoreApplication::processEvents();
        FrameTest::TearDown();
    }
    void open(const QString& name)
    {
        // The following processEvents lets the new subwindow appear and become active before
        // checks.
        vb::Forms::show(name);
        QCoreApplication::processEvents();
    }
    // The front window fills the work area.
    void expectFrontFillsTheArea(const QString& name)
    {
        QMdiSubWindow* sub = subWindowOf(name);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(frame.mdiArea()->activeSubWindow(), sub);
        EXPECT_TRUE(sub->isMaximized());
        // A maximised subwindow fills exactly the viewport's rectangle.
        EXPECT_EQ(sub->geometry(), frame.mdiArea()->viewport()->rect());
    }

    MDIVespal frame;
};

} // namespace

TEST_F(WindowKeys, ClosingALessonKeepsTheOthersMaximised)
{
    // Three ways of closing B, each followed by the same check that A comes to the front still
    // maximised.
    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {
        {"close box", [] { subWindowOf(QStringLiteral("frmSizedB"))->close(); }},
        {"unloaded from its menu item", [] { vb::Forms::unload(QStringLiteral("frmSizedB")); }},
        {"Ctrl+F4", [this] { QTest::keyClick(&frame, Qt::Key_F4, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        open(QStringLiteral("frmSizedA"));
        open(QStringLiteral("frmSizedB"));
        expectFrontFillsTheArea(QStringLiteral("frmSizedB"));
        way.close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmSizedB")));
        expectFrontFillsTheArea(QStringLiteral("frmSizedA"));
        // Unloading A leaves the area empty, so the next way starts from the same two windows.
        vb::Forms::unload(QStringLiteral("frmSizedA"));
        QCoreApplication::processEvents();
    }
}

TEST_F(WindowKeys, ARestoredLessonTakesItsDesignSizeAndTheOthersFollow)
{
    open(QStringLiteral("frmSizedA"));
    open(QStringLiteral("frmSizedB"));
    // Restoring B alone must bring its form back to its 640 x 480 design size.
    subWindowOf(QStringLiteral("frmSizedB"))->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(subWindowOf(QStringLiteral("frmSizedB"))->isMaximized());
    EXPECT_EQ(vb::Forms::find(QStringLiteral("frmSizedB"))->size(), QSize(640, 480));

    // The others are restored with it, at their design size too.
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Ctrl+F6 from B brings A to the front, and A shows restored like B.
    ASSERT_EQ(frame.mdiArea()->activeSubWindow(), subWindowOf(QStringLiteral("frmSizedA")));
    EXPECT_FALSE(subWindowOf(QStringLiteral("frmSizedA"))->isMaximized());
    EXPECT_EQ(vb::Forms::find(QStringLiteral("frmSizedA"))->size(), QSize(640, 480));

    // One maximised again brings the others back maximised.
    subWindowOf(QStringLiteral("frmSizedA"))->showMaximized();
    // With A maximised again, Ctrl+F6 is expected to bring B to the front maximised.
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ControlModifier);
    QCoreApplication::processEvents();
    expectFrontFillsTheArea(QStringLiteral("frmSizedB"));
}

TEST_F(WindowKeys, CtrlF6MovesToTheNextLessonStillMaximised)
{
    open(QStringLiteral("frmSizedA"));
    open(QStringLiteral("frmSizedB"));
    open(QStringLiteral("frmSizedC"));
    QStringList visited;
    // Three presses over three windows must visit each one once; sorting makes the order of visits
    // irrelevant.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&frame, Qt::Key_F6, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QMdiSubWindow* front = frame.mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        visited << front->widget()->objectName();
        expectFrontFillsTheArea(front->widget()->objectName());
    }
    visited.sort();
    EXPECT_EQ(visited, (QStringList{"frmSizedA", "frmSizedB", "frmSizedC"}));
}

TEST_F(WindowKeys, F10AndALoneAltHighlightTheMenuBar)
{
    open(QStringLiteral("frmSizedA"));
    QMenuBar* bar = frame.menuBar();
    QAction* first = bar->actions().constFirst();

    // Grabs of the first item before and after F10 show whether the highlight is actually drawn.
    const QRect firstItem = bar->actionGeometry(first);
    const QImage plain = bar->grab(firstItem).toImage();

    QTest::keyClick(&frame, Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), first);
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_NE(bar->grab(firstItem).toImage(), plain) << "the highlighted item looks the same";
    // Escape leaves the menu bar with no active item, so the Alt case starts unhighlighted.
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);

    // Alt is pressed and released alone on the lesson form, not on the frame.
    QTest::keyClick(vb::Forms::find(QStringLiteral("frmSizedA")), Qt::Key_Alt);
    EXPECT_EQ(bar->activeAction(), first);
    QTest::keyClick(bar, Qt::Key_Escape);
}

TEST(QtFrench, FileDialogAndStandardButtonsSpeakFrench)
{
    // installQtFrench returns false when the translation is missing, and the test stops there.
    ASSERT_TRUE(app::installQtFrench()) << "Qt's French translation is not installed";
    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"));
    // A non-native dialog is made of Qt widgets, so findChild can reach its button box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ouvrir"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Annuler"))) << texts.join(u',').toStdString();

    QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                              QDialogButtonBox::No);
    EXPECT_EQ(standard.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuler"));
    EXPECT_EQ(standard.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Oui"));
    EXPECT_EQ(standard.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Non"));
}
