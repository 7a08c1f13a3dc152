/*
 * Builds a window for each lesson menu item, showing the item's caption and title above an empty
 * frame. It checks the item's menu entry on load and unchecks it on unload. registerEmptyLessons
 * registers a factory of such windows for each menu form name that is still free.
 */
#include "support/EmptyLessonForm.h"

#include "platform/controls/Label.h"
#include "platform/numeric/Numeric.h"

#include <QFont>

#include <algorithm>

namespace test_support {

EmptyLessonForm::EmptyLessonForm(const app::LessonItem& item) : vb::LessonForm(item.formName), m_item(item)
{
    setCaption(item.windowCaption);
    lblTitre = createTitleLabel(item.title);
    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
}

void EmptyLessonForm::Form_Load()
{
    setMenuCheck(m_item.menuArray, m_item.index, true);
}

void EmptyLessonForm::Form_Unload(int&)
{
    setMenuCheck(m_item.menuArray, m_item.index, false);
}

void EmptyLessonForm::Form_Resize()
{
    applyTitleRule(lblTitre);
    // The frame fills the window under the title.
    const int left = vb::twipsToPx(120);
    // The frame's top starts 60 twips above the title's bottom edge, so it slightly overlaps the
    // title.
    const int top = lblTitre->y() + lblTitre->height() - vb::twipsToPx(60);
    // A narrow window gives a frame of zero width, never a negative one, and a short window still
    // gets a frame 120 twips high.
    const int width = std::max(0, this->width() - vb::twipsToPx(480));
    const int height = std::max(vb::twipsToPx(120), this->height() - lblTitre->height() - vb::twipsToPx(720));
    fraCadre->setGeometry(left, top, width, height);
}

void registerEmptyLessons()
{
    for (const auto& menu : app::lessonMenus())
        for (const auto& it : menu.items) {
            if (it.isSeparator() || vb::Forms::isRegistered(it.formName))
                continue;
            // The factory keeps its own copy of the item, so it does not depend on the loop
            // variable once the loop has moved on.
            const app::LessonItem copy = it;
            vb::Forms::registerForm(it.formName, [copy] { return new EmptyLessonForm(copy); });
        }
}

} // namespace test_support
