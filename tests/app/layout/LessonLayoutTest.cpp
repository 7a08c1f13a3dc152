// Every lesson window of the menus, restored from maximised to its design size
// on a small and on a large screen, with another lesson open behind it: each
// control lies inside its container's client area, no two controls of one
// container overlap, every caption (of a frame, a label, a check box, an
// option button, a button) shows whole in its own box in the program's faces,
// on every page of a tabbed control, and no two texts that the window writes
// on a picture (axis titles, tick labels) overlap.

#include "app/LessonCatalogue.h"
#include "app/MDIVespal.h"
#include "app/ProgramEnd.h"
#include "lessons/Lessons.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/forms/LessonForm.h"
#include "support/FakeServices.h"
#include "support/ProgramFaces.h"
#include "support/Settle.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextLayout>
#include <QToolButton>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace {

using test_support::settle;

struct Screen {
    const char* name;
    QSize size;
    QRect workArea;
};

const Screen kScreens[] = {
    {"1024x768", {1024, 768}, {0, 0, 1024, 728}},
    {"1280x1024", {1280, 1024}, {0, 0, 1280, 984}},
};

// Overlaps that a lesson's own stated geometry makes, with the reason each is
// meant. Controls are named by their object name, or by their kind and caption;
// a name ending in "*" stands for every name that begins so, and the form "*"
// for every window. "outside" as the second name lets the first one reach past
// its container.
struct Intended {
    const char* form;
    const char* first;
    const char* second;
    const char* reason;
};
const Intended kIntended[] = {
    {"frmSpectre", "linColor(*", "picPixel", "a red cross drawn along the swatch's diagonals"},
    {"frmSpectre", "linColor(0)", "linColor(1)", "the two strokes of that cross"},
    {"frmTeinte", "cmd*", "picCircle", "each colour button is centred on an edge of the wheel, at its tick"},
    {"frmTeinte", "shpBlanc", "shpFondBlanc",
     "the white level is drawn over its grey ground from the same top"},
    {"frmSaturation", "optSat(0)", "optSat(1)", "the two options are 375 twips high and 360 apart"},
    {"frmSunSpectrum", "chkOption(1)", "chkOption(2)", "the two boxes are 375 twips high and 360 apart"},
    {"frmBeer", "cmdCopy(0)", "cmdCopy(1)", "the two copy buttons are 315 twips high and 300 apart"},
    {"frmRGBHSV", "pic*", "sli*", "each slider begins 15 twips above the bottom of its colour bar"},
    {"frmRGBHSV", "sli*", "lblVal(*", "the end labels begin 15 twips above the bottom of their slider"},
    {"frmRGBHSV", "shpCircle", "outside",
     "the marker is centred on the colour's point and hangs over the square's edge near its sides"},
    {"frmSynth", "shpColor(*", "shpColor(*", "the three primary discs overlap to show their mixtures"},
    {"frmObjetColor", "imgFlag", "shpFiltre", "the filter is a shape laid over the flag"},
    {"frmContraste", "shpRectGau", "shpCirGau", "each circle stands inside its coloured square"},
    {"frmContraste", "shpRectDroite", "shpCirDroite", "each circle stands inside its coloured square"},
    // Texts written on a graph, quoted.
    {"frmIlluminantD", "\"560\"", "\"550\"",
     "the normalisation point's label is written on the abscissa, a third of its width left of 560 nm"},
    {"frmAbsorbance", "\"0,0\"", "\"400\"",
     "at the graph's corner, the comma of the ordinate's first label reaches the row of the abscissa's"},
    {"frmBeer", "\"0,0\"", "\"400\"",
     "at the graph's corner, the comma of the ordinate's first label reaches the row of the abscissa's"},
    {"frmBeer", "\"0,0\"", "\"0% C\"",
     "at the graph's corner, the comma of the ordinate's first label reaches the row of the abscissa's"},
    // The windows that work on a picture share one frame.
    {"*", "shpDiapo(0)", "picOriginal", "the working picture lies in the left slide"},
    {"*", "shpDiapo(0)", "picNega", "the negative picture lies in the left slide"},
    {"*", "shpDiapo(1)", "picImage(*", "the result pictures lie in the right slide"},
    {"*", "pgbCalcul", "txtTauxColor",
     "the read-out text, 735 twips high, is centred on a 495-twip swatch that starts 60 below the bar"},
    {"*", "linSelColor(*", "picSelColor", "a red cross drawn from corner to corner of the swatch"},
    {"*", "linSelColor(*", "lblSelColor", "the cross's three-pixel pen reaches past the swatch's left edge"},
    {"*", "linSelColor(0)", "linSelColor(1)", "the two strokes of that cross"},
};

bool nameMatches(const QString& name, const char* pattern)
{
    const QString p = QString::fromUtf8(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
}

bool isIntended(const QString& form, const QString& a, const QString& b)
{
    for (const Intended& i : kIntended) {
        if (qstrcmp(i.form, "*") != 0 && form != QLatin1String(i.form))
            continue;
        if ((nameMatches(a, i.first) && nameMatches(b, i.second)) ||
            (nameMatches(a, i.second) && nameMatches(b, i.first)))
            return true;
    }
    return false;
}

// Every lesson lays its frame 60 twips (4 pixels) above the bottom of its
// title, whose cell holds no letters there: that band is meant.
bool isTitleBand(const QWidget* a, const QWidget* b)
{
    if (b->objectName() == QLatin1String("lblTitre"))
        std::swap(a, b);
    if (a->objectName() != QLatin1String("lblTitre"))
        return false;
    const QRect band = a->geometry().intersected(b->geometry());
    return b->y() > a->y() && band.height() <= 5;
}

// A control as the lesson builds it: one of the platform's controls, or a
// tabbed control. The widgets inside a control (the button of an option, the
// pages' stack of a tabbed control) are not controls of their own.
bool isControl(const QWidget* w)
{
    return qobject_cast<const vb::Label*>(w) || qobject_cast<const vb::Frame*>(w) ||
           qobject_cast<const vb::CommandButton*>(w) || qobject_cast<const vb::CheckBox*>(w) ||
           qobject_cast<const vb::OptionButton*>(w) || qobject_cast<const vb::ScrollBar*>(w) ||
           qobject_cast<const vb::Slider*>(w) || qobject_cast<const vb::TextBox*>(w) ||
           qobject_cast<const vb::ComboBox*>(w) || qobject_cast<const vb::ProgressBar*>(w) ||
           dynamic_cast<const vb::PictureBox*>(w) || qobject_cast<const vb::ImageControl*>(w) ||
           qobject_cast<const vb::Shape*>(w) || qobject_cast<const vb::LineControl*>(w) ||
           qobject_cast<const QTabWidget*>(w);
}

QString describe(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString caption;
    if (const auto* label = qobject_cast<const vb::Label*>(w))
        caption = label->Caption();
    else if (const auto* frame = qobject_cast<const vb::Frame*>(w))
        caption = frame->Caption();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        caption = button->text();
    else if (const auto* box = qobject_cast<const vb::CheckBox*>(w))
        caption = box->Caption();
    else if (const auto* option = qobject_cast<const vb::OptionButton*>(w))
        caption = option->Caption();
    QString kind = QString::fromLatin1(w->metaObject()->className());
    if (dynamic_cast<const vb::PictureBox*>(w))
        kind = QStringLiteral("vb::PictureBox");
    return caption.isEmpty() ? kind : kind + QStringLiteral(" \"") + caption + QLatin1Char('"');
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The lines of `text` as drawn with `flags` in a box `width` pixels wide.
QStringList linesOf(const QFont& font, int width, int flags, const QString& text)
{
    if (!(flags & Qt::TextWordWrap))
        return text.split(QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// Where `text` lies when drawn with `flags` in `box` in `font`: across, the
// lines as wide as their letters advance; down, from the top of the first
// line's highest letter to the bottom of the last line's lowest, which may
// reach into the line's leading or descent where no letter goes. Whole when
// that lies wholly inside the box.
struct Fit {
    QRect text;
    bool whole;
};
Fit fitIn(const QFont& font, const QRect& box, int flags, const QString& text)
{
    const QFontMetrics fm(font);
    const QRect lines = fm.boundingRect(box, flags, text);
    const QStringList drawnLines = linesOf(font, box.width(), flags, text);
    if (drawnLines.isEmpty())
        return {lines, box.contains(lines)};
    // Ink from the baseline, of the first and of the last line.
    const int top = fm.tightBoundingRect(drawnLines.constFirst()).top();
    const int bottom = fm.tightBoundingRect(drawnLines.constLast()).bottom();
    const int above = std::max(0, fm.ascent() + top);
    const int below = std::max(0, fm.descent() - bottom - 1);
    const QRect drawn = lines.adjusted(0, above, 0, -below);
    return {drawn, box.contains(drawn)};
}

// The caption of the check box, option button or push button `button` (the
// Qt button inside a control) and the box the style draws it in.
Fit buttonCaptionFit(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    int flags = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(button)) {
        element = QStyle::SE_CheckBoxContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        element = QStyle::SE_RadioButtonContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    const QRect box = button->style()->subElementRect(element, &option, button);
    return fitIn(button->font(), box, flags | Qt::TextShowMnemonic, button->text());
}

// What is cut of the caption of control `w`, in words; empty when it shows
// whole in its own box (or it has none).
QString cutCaption(const QWidget* w)
{
    QString text;
    Fit fit{};
    if (const auto* frame = qobject_cast<const vb::Frame*>(w)) {
        text = frame->Caption();
        // Its own room on the top line, as wide as the caption asks.
        const QRect room = frame->captionRect();
        fit = fitIn(frame->font(), QRect(room.topLeft(), QSize(QWIDGETSIZE_MAX, room.height())),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
        fit.whole = fit.text.right() <= room.right();
    } else if (const auto* label = qobject_cast<const vb::Label*>(w)) {
        text = label->text();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        fit = fitIn(label->font(), label->contentsRect(), flags, text);
    } else if (const auto* button = qobject_cast<const vb::CommandButton*>(w)) {
        text = button->text();
        fit = fitIn(button->font(), button->contentRect(), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    } else if (const auto* box = qobject_cast<const vb::CheckBox*>(w)) {
        text = box->qtButton()->text();
        fit = buttonCaptionFit(box->qtButton());
    } else if (const auto* option = qobject_cast<const vb::OptionButton*>(w)) {
        text = option->qtButton()->text();
        if (auto* tool = qobject_cast<const QToolButton*>(option->qtButton()))
            fit = {QRect(QPoint(0, 0), tool->sizeHint()),
                   tool->sizeHint().width() <= tool->width() && tool->sizeHint().height() <= tool->height()};
        else
            fit = buttonCaptionFit(option->qtButton());
    }
    if (text.trimmed().isEmpty() || fit.whole)
        return {};
    return QStringLiteral("the caption of %1 at %2 is cut: it takes %3")
        .arg(describe(w), rectText(w->geometry()), rectText(fit.text));
}

// Records what each picture of a window writes while it lives.
class WrittenTexts {
public:
    explicit WrittenTexts(QWidget* form)
    {
        for (vb::PictureBox* picture : form->findChildren<vb::PictureBox*>()) {
            m_records.push_back({picture, {}});
            picture->recordTexts(&m_records.back().texts);
        }
    }
    ~WrittenTexts()
    {
        for (Record& r : m_records)
            if (r.picture)
                r.picture->recordTexts(nullptr);
    }
    WrittenTexts(const WrittenTexts&) = delete;
    WrittenTexts& operator=(const WrittenTexts&) = delete;

    // Every two texts of one picture that overlap, but those meant so.
    void problems(const QString& form, QStringList& out) const
    {
        for (const Record& r : m_records) {
            const auto& t = r.texts;
            for (std::size_t i = 0; i < t.size(); ++i)
                for (std::size_t j = i + 1; j < t.size(); ++j)
                    if (t[i].box.intersects(t[j].box) &&
                        !isIntended(form, quoted(t[i].text), quoted(t[j].text)))
                        out << QStringLiteral("on %1, \"%2\" at %3 overlaps \"%4\" at %5")
                                   .arg(r.picture ? describe(r.picture) : QString(), t[i].text,
                                        rectText(t[i].box), t[j].text, rectText(t[j].box));
        }
    }

private:
    struct Record {
        QPointer<vb::PictureBox> picture;
        std::vector<vb::Surface::DrawnText> texts;
    };
    std::list<Record> m_records; // stable addresses for the pictures to write to
};

class LessonLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        test_support::installFakeServices();
        app::setProgramEnd([] {});
        m_faces.emplace();
        registerAllLessons();
        const Screen& screen = GetParam();
        test_support::fakes().screen->size = screen.size;
        test_support::fakes().screen->area = screen.workArea;
        frame = std::make_unique<MDIVespal>();
        ASSERT_TRUE(frame->MDIForm_Load());
        frame->showNormal();
        frame->setGeometry(screen.workArea);
        settle(4);
    }
    void TearDown() override
    {
        for (vb::LessonForm* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        settle(4);
        frame.reset();
        settle(4);
        m_faces.reset();
        app::setProgramEnd({});
    }
    QAction* itemOf(const app::LessonItem& item) const { return frame->menuItem(item.menuArray, item.index); }

    // Every problem of the controls inside `container`, then inside each of them.
    void inspect(const QString& form, QWidget* container, const QString& where, QStringList& problems)
    {
        QList<QWidget*> controls;
        for (QObject* child : container->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && !w->isHidden() && isControl(w))
                controls << w;
        }
        const QRect client = container->rect();
        for (QWidget* w : controls)
            if (!client.contains(w->geometry()) && !isIntended(form, describe(w), QStringLiteral("outside")))
                problems << QStringLiteral("%1 at %2 lies outside %3 of %4")
                                .arg(describe(w), rectText(w->geometry()), where, rectText(client));
        for (QWidget* w : controls)
            if (const QString cut = cutCaption(w); !cut.isEmpty())
                problems << cut + QStringLiteral(" in ") + where;
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect a = controls[i]->geometry(), b = controls[j]->geometry();
                if (!a.intersects(b) || isTitleBand(controls[i], controls[j]) ||
                    isIntended(form, describe(controls[i]), describe(controls[j])))
                    continue;
                problems << QStringLiteral("%1 at %2 overlaps %3 at %4 in %5")
                                .arg(describe(controls[i]), rectText(a), describe(controls[j]), rectText(b),
                                     where);
            }
        for (QWidget* w : controls) {
            auto* tabs = qobject_cast<QTabWidget*>(w);
            if (!tabs) {
                inspect(form, w, describe(w), problems);
                continue;
            }
            // Each page as the user sees it after picking its tab.
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                settle(4);
                inspect(form, tabs->widget(page), QStringLiteral("page \"%1\"").arg(tabs->tabText(page)),
                        problems);
            }
            tabs->setCurrentIndex(shown);
            settle(4);
        }
    }

    std::unique_ptr<MDIVespal> frame;

private:
    std::optional<test_support::ProgramFaces> m_faces;
};

} // namespace

TEST_P(LessonLayout, EveryControlShowsAtTheRestoredDesignSize)
{
    std::vector<const app::LessonItem*> lessons;
    for (const auto& menu : app::lessonMenus())
        for (const auto& item : menu.items)
            if (!item.isSeparator())
                lessons.push_back(&item);
    ASSERT_GE(lessons.size(), 2u);

    for (std::size_t n = 0; n < lessons.size(); ++n) {
        const app::LessonItem& lesson = *lessons[n];
        // Another lesson stays open behind the one looked at.
        const app::LessonItem& behind = *lessons[(n + 1) % lessons.size()];
        SCOPED_TRACE(lesson.formName.toStdString());
        itemOf(behind)->trigger();
        settle(4);
        itemOf(lesson)->trigger();
        settle(4);
        vb::LessonForm* form = vb::Forms::find(lesson.formName);
        ASSERT_NE(form, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(frame->mdiArea()->activeSubWindow(), sub);
        ASSERT_TRUE(sub->isMaximized());

        // What every picture of the window writes from here on.
        const WrittenTexts texts(form);

        // The restore command of the window's system menu.
        QAction* restore = sub->systemMenu()->actions().value(0);
        ASSERT_NE(restore, nullptr);
        ASSERT_TRUE(restore->isEnabled());
        restore->trigger();
        settle(4);
        ASSERT_FALSE(sub->isMaximized());

        QStringList problems;
        inspect(lesson.formName, form, QStringLiteral("the window"), problems);
        texts.problems(lesson.formName, problems);
        EXPECT_TRUE(problems.isEmpty()) << "at " << form->width() << " x " << form->height() << " px:\n"
                                        << problems.join(QLatin1Char('\n')).toStdString();

        // Closed restored: the next lessons open maximised all the same.
        itemOf(lesson)->trigger();
        itemOf(behind)->trigger();
        settle(4);
        ASSERT_FALSE(vb::Forms::isLoaded(lesson.formName));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string("Screen") + info.param.name;
                         });
