// Every lesson opened and closed again and again from its menu item, two at a
// time, as a user goes from lesson to lesson: nothing the program keeps grows
// with the rounds. Qt keeps what it draws of an icon in its process-wide pixmap
// cache, one entry per icon: a lesson whose buttons, or whose title-bar buttons,
// got icons made anew each time it opened added entries there at every opening
// (a few kilobytes a lesson), which nothing would ask for again.

#include "FrameFixture.h"

#include "app/LessonCatalogue.h"
#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/forms/LessonForm.h"
#include "platform/forms/ProgramStyle.h"
#include "support/Settle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

#include <memory>

namespace {

using test_support::settle;

// The program's style, noting every icon it gives for the buttons of a title bar.
class NotingStyle : public vb::ProgramStyle {
public:
    explicit NotingStyle(QSet<qint64>& icons) : m_icons(icons) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override
    {
        QIcon icon = vb::ProgramStyle::standardIcon(which, option, widget);
        if (isTitleBarButton(which))
            m_icons.insert(icon.cacheKey());
        return icon;
    }

private:
    QSet<qint64>& m_icons;
};

// What the program holds after a round.
struct Held {
    qsizetype frameObjects = 0;
    qsizetype widgets = 0;
    qsizetype applicationObjects = 0;
    qsizetype icons = 0; // distinct icons drawn so far
};

class LessonRounds : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        registerAllLessons();
        QApplication::setStyle(new NotingStyle(icons));
        frame = std::make_unique<MDIVespal>();
        ASSERT_TRUE(frame->MDIForm_Load());
        settle();
    }
    void TearDown() override
    {
        for (vb::LessonForm* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        settle();
        frame.reset();
        QApplication::setStyle(new vb::ProgramStyle);
        settle();
        FrameTest::TearDown();
    }

    // Opens every lesson of the menus and closes it again, two lessons open at
    // a time, noting the icons each shows (its buttons' pictures and its window's).
    void round()
    {
        std::vector<QAction*> items;
        for (const auto& menu : app::lessonMenus())
            for (const auto& item : menu.items)
                if (!item.isSeparator())
                    items.push_back(frame->menuItem(menu.arrayName, item.index));
        for (std::size_t i = 0; i < items.size(); i += 2) {
            const std::size_t end = std::min(i + 2, items.size());
            for (std::size_t k = i; k < end; ++k)
                items[k]->trigger();
            settle();
            for (vb::LessonForm* form : vb::Forms::loaded()) {
                icons.insert(form->parentWidget()->windowIcon().cacheKey());
                for (const QAbstractButton* button : form->findChildren<QAbstractButton*>())
                    if (!button->icon().isNull())
                        icons.insert(button->icon().cacheKey());
            }
            for (std::size_t k = i; k < end; ++k)
                items[k]->trigger();
            settle();
        }
        settle();
    }

    Held held() const
    {
        return {frame->findChildren<QObject*>().size(), QApplication::allWidgets().size(),
                qApp->findChildren<QObject*>().size(), icons.size()};
    }

    QSet<qint64> icons;
    std::unique_ptr<MDIVespal> frame;
};

} // namespace

TEST_F(LessonRounds, EveryLessonOpenedAndClosedAgainLeavesNothingMore)
{
    round();
    EXPECT_TRUE(vb::Forms::loaded().isEmpty());
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    const Held first = held();
    EXPECT_GT(first.icons, 3);

    round();
    EXPECT_TRUE(vb::Forms::loaded().isEmpty());
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    const Held again = held();
    EXPECT_EQ(again.icons, first.icons) << "icons drawn anew";
    EXPECT_EQ(again.frameObjects, first.frameObjects) << "objects of the frame";
    EXPECT_EQ(again.widgets, first.widgets) << "widgets";
    EXPECT_EQ(again.applicationObjects, first.applicationObjects) << "objects of the application";
}
