// The captions of check boxes and option buttons as the lessons lay them out,
// several lessons open at once: every caption whole, the captions of one group
// (the same kind of control in the same frame) in one size, and a box that has
// room beside it widened rather than its caption shrunk.

#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/controls/Buttons.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"
#include "support/ProgramFaces.h"
#include "support/Settle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMap>

#include <vector>

namespace {

using test_support::settle;

struct Captioned {
    QWidget* control;
    QAbstractButton* button;
    bool checkBox;
};

std::vector<Captioned> captionedControls(QWidget* window)
{
    std::vector<Captioned> out;
    for (vb::CheckBox* c : window->findChildren<vb::CheckBox*>())
        if (!c->pushButtonStyle() && !c->WordWrap())
            out.push_back({c, c->qtButton(), true});
    for (vb::OptionButton* o : window->findChildren<vb::OptionButton*>())
        if (!o->graphicalStyle() && !o->WordWrap())
            out.push_back({o, o->qtButton(), false});
    return out;
}

} // namespace

TEST_F(FrameTest, CaptionsOfAGroupAreWholeAndOfOneSize)
{
    const test_support::ProgramFaces faces;
    const bool programFaces = QFontInfo(QApplication::font()).family() == QStringLiteral("Tahoma");
    // The topics of the windows opened here; the others keep their stand-ins.
    registerSpacesLessons();
    registerSpectrumLessons();
    registerSolutionsLessons();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle(4);
    const struct {
        const char* array;
        int index;
        const char* form;
    } lessons[] = {
        {"Mnu_Syst", 0, "frmRGB"},       {"Mnu_Syst", 1, "frmHSV"},   {"Mnu_Spectre", 2, "frmFiltres"},
        {"Mnu_Spectre", 0, "frmPrisme"}, {"Mnu_Color", 4, "frmBeer"},
    };
    for (const auto& l : lessons) {
        QAction* item = frame.menuItem(QString::fromLatin1(l.array), l.index);
        ASSERT_NE(item, nullptr) << l.form;
        item->trigger();
        settle(4);
    }

    for (const auto& l : lessons) {
        SCOPED_TRACE(l.form);
        vb::LessonForm* form = vb::Forms::find(QString::fromLatin1(l.form));
        ASSERT_NE(form, nullptr);
        // Groups: the same parent, the same kind of control, the same face.
        QMap<QString, std::vector<Captioned>> groups;
        for (const Captioned& c : captionedControls(form)) {
            const QString key = QStringLiteral("%1/%2/%3")
                                    .arg(quintptr(c.control->parentWidget()))
                                    .arg(c.checkBox)
                                    .arg(c.control->font().toString());
            groups[key].push_back(c);
        }
        for (const auto& group : groups) {
            const double size = group.front().button->font().pointSizeF();
            for (const Captioned& c : group) {
                SCOPED_TRACE(c.button->text().toStdString());
                EXPECT_EQ(c.button->font().pointSizeF(), size);
                EXPECT_LE(c.button->sizeHint().width(), c.control->width());
                EXPECT_EQ(c.button->geometry(), c.control->rect());
                EXPECT_LE(c.control->geometry().right(), c.control->parentWidget()->width() - 1);
                for (const Captioned& other : group) {
                    if (other.control != c.control) {
                        EXPECT_FALSE(c.control->geometry().intersects(other.control->geometry()))
                            << other.button->text().toStdString();
                    }
                }
            }
        }
    }

    // The captions named as shrunk, at their window's own size now, in the
    // places the window gives them (measured in the faces the program ships).
    const struct {
        const char* form;
        const char* control;
        double left, top;
    } named[] = {
        {"frmRGB", "chkLine(0)", 360, 360},
        {"frmRGB", "chkLine(1)", 1800, 360},
        {"frmRGB", "chkLine(2)", 2880, 360},
        {"frmHSV", "optQuality(0)", 120, 300},
        {"frmHSV", "optQuality(1)", 1000, 300},
        {"frmHSV", "optQuality(2)", 2040, 300},
        {"frmFiltres", "optLum(3)", 240, 720},
        {"frmPrisme", "chkOption(3)", 180, 600},
        {"frmBeer", "chkConcentration(2)", 1260, 600},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(testing::Message() << n.form << " " << n.control);
        vb::LessonForm* form = vb::Forms::find(QString::fromLatin1(n.form));
        ASSERT_NE(form, nullptr);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(n.control));
        ASSERT_NE(control, nullptr);
        QAbstractButton* button = nullptr;
        if (auto* c = qobject_cast<vb::CheckBox*>(control))
            button = c->qtButton();
        else if (auto* o = qobject_cast<vb::OptionButton*>(control))
            button = o->qtButton();
        ASSERT_NE(button, nullptr);
        if (programFaces) {
            EXPECT_EQ(button->font().pointSizeF(), control->font().pointSizeF());
        }
        EXPECT_LE(button->sizeHint().width(), control->width());
        EXPECT_EQ(control->pos(), QPoint(vb::twipsToPx(n.left), vb::twipsToPx(n.top)));
    }
    for (auto* form : vb::Forms::loaded())
        vb::Forms::unload(form->formName());
    settle(4);
}
