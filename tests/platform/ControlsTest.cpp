/*
 * Exercises the vb controls with Google Test and Qt Test. Each test builds controls under a parent
 * widget or object, drives them from code or with synthetic mouse and key events, and then checks
 * their values, signals, captions, fonts and painted pixels. shownHost and flatHost give visible
 * parents that own every control created with new under them. userClick aims clicks where a user
 * would. OptionGroup sets up three option buttons in one frame beside a lone selected one in
 * another. mouseReport records what a label or picture control signals for one fixed series of
 * mouse events.
 */
#include "platform/controls/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a 400 by 300 top-level widget and shows it, so that clicks, grabs and sizes of child
// controls behave as on screen. The caller owns it, and controls created with new under it are
// deleted with it when the pointer goes out of scope.
std::unique_ptr<QWidget> shownHost()
{
    auto host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
    return host;
}

// Clicks where a user would: on the mark of a check box or option button
// (only the mark and the caption take clicks), in the middle of other buttons.
void userClick(QWidget* w)
{
    const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // The mark sits at the left edge, so x 8 at mid-height hits it; for a 25-pixel-high box that
    // is the point (8, 12).
    QTest::mouseClick(w, Qt::LeftButton, {}, marked ? QPoint(8, w->height() / 2) : w->rect().center());
}

TEST(ControlsCheckBox, ClickOnUserClickAndOnCodeChange)
{
    auto host = shownHost();
    auto* chk = new vb::CheckBox(QStringLiteral("Spectre"), host.get());
    chk->setGeometry(10, 10, 150, 25);
    chk->show();
    std::vector<int> seen;
    // Each Click records the value at the moment it fires, so the list shows both how many Clicks
    // came and which state each one saw.
    QObject::connect(chk, &vb::CheckBox::Click, [&] { seen.push_back(chk->Value()); });

    // Setting the same value twice raises one Click only, because a repeated assignment is not a
    // change.
    chk->setValue(1);
    chk->setValue(1);
    EXPECT_EQ(seen, std::vector<int>({1}));
    userClick(chk->qtButton());
    EXPECT_EQ(chk->Value(), 0);
    userClick(chk->qtButton());
    EXPECT_EQ(chk->Value(), 1);
    // A value of 2 set from code also raises Click, and the next user click takes the box from 2
    // straight to 0, giving the recorded list {1, 0, 1, 2, 0}.
    chk->setValue(2);
    userClick(chk->qtButton());
    EXPECT_EQ(chk->Value(), 0);
    EXPECT_EQ(seen, std::vector<int>({1, 0, 1, 2, 0}));
}

TEST(ControlsCheckBox, WordWrapBreaksTheCaptionBetweenWords)
{
    auto host = shownHost();
    const QString caption = QStringLiteral("Afficher les boutons des couleurs");
    auto* chk = new vb::CheckBox(caption, host.get());
    chk->setGeometry(10, 10, 110, 30);
    chk->show();
    // Before word wrap is on, the native button's text is the caption unchanged, even though 110
    // pixels may not hold it.
    EXPECT_EQ(chk->qtButton()->text(), caption);

    // With word wrap, line breaks replace spaces in the shown text. Swapping each newline back for
    // a space gives the caption again, so no word is split and no character is lost, while Caption
    // still returns the text as set.
    chk->setWordWrap(true);
    const QString shown = chk->qtButton()->text();
    EXPECT_TRUE(shown.contains(QLatin1Char('\n')));
    EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
    EXPECT_EQ(chk->Caption(), caption);

    // wide enough: one line again
    chk->resize(1000, 30);
    // Once the control is 1000 pixels wide the text goes back to one line, so the wrapping is
    // redone on resize rather than fixed when set.
    EXPECT_EQ(chk->qtButton()->text(), caption);
}

TEST(ControlsOptionButton, WordWrapBreaksTheCaptionBetweenWords)
{
    auto host = shownHost();
    const QString caption = QStringLiteral("D55 : lumière du jour de milieu de matinée / d'après-midi");
    auto* opt = new vb::OptionButton(caption, host.get());
    opt->setGeometry(10, 10, 120, 40);
    opt->show();
    EXPECT_EQ(opt->qtButton()->text(), caption);

    opt->setWordWrap(true);
    const QString shown = opt->qtButton()->text();
    EXPECT_TRUE(shown.contains(QLatin1Char('\n')));
    EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
    EXPECT_EQ(opt->Caption(), caption);

    // The same check for an option button: at 2000 pixels the caption fits and loses its line
    // breaks.
    opt->resize(2000, 40);
    EXPECT_EQ(opt->qtButton()->text(), caption);
}

TEST(ControlsCheckBox, PushButtonStyleStaysDownWhileChecked)
{
    auto host = shownHost();
    auto* chk = new vb::CheckBox(QStringLiteral("Auto"), host.get());
    // Push-button style is set before geometry and show. The native button is then a QPushButton
    // that stays down while Value is 1.
    chk->setPushButtonStyle(true);
    chk->setGeometry(10, 10, 100, 30);
    chk->show();
    int clicks = 0;
    QObject::connect(chk, &vb::CheckBox::Click, [&] { ++clicks; });

    ASSERT_TRUE(qobject_cast<QPushButton*>(chk->qtButton()));
    userClick(chk->qtButton());
    EXPECT_EQ(chk->Value(), 1);
    EXPECT_TRUE(chk->qtButton()->isChecked());
    // Unchecking from code releases the button and raises a second Click, just as a value change
    // from code does for a plain check box.
    chk->setValue(0);
    EXPECT_FALSE(chk->qtButton()->isChecked());
    EXPECT_EQ(clicks, 2);
}

// Fixture of four option buttons: three in frame at y 10, 40 and 70, and one more in otherFrame.
// Members initialise in declaration order, so host exists before the frames are created as its
// children.
struct OptionGroup {
    std::unique_ptr<QWidget> host = shownHost();
    QWidget* frame = new QWidget(host.get());
    QWidget* otherFrame = new QWidget(host.get());
    std::vector<vb::OptionButton*> opt;
    vb::OptionButton* other = nullptr;
    std::vector<int> clicks; // indexes, in order

    OptionGroup()
    {
        frame->setGeometry(0, 0, 200, 200);
        otherFrame->setGeometry(200, 0, 200, 200);
        for (int i = 0; i < 3; ++i) {
            auto* o = new vb::OptionButton(QStringLiteral("option %1").arg(i), frame);
            o->setGeometry(10, 10 + 30 * i, 150, 25);
            // Each button's Click pushes its own index, so clicks reads as the order in which
            // options were picked.
            QObject::connect(o, &vb::OptionButton::Click, [this, i] { clicks.push_back(i); });
            opt.push_back(o);
        }
        other = new vb::OptionButton(QStringLiteral("ailleurs"), otherFrame);
        other->setGeometry(10, 10, 150, 25);
        // The lone button is selected before any test starts, so tests can check that work on
        // frame never touches it.
        other->setValue(true);
        frame->show();
        otherFrame->show();
    }
    // Returns the current Value of the three frame options, in index order.
    std::vector<bool> values() const
    {
        std::vector<bool> v;
        for (auto* o : opt)
            v.push_back(o->Value());
        return v;
    }
};

// A caption wider than its control is drawn smaller, whole, and takes its size
// back when the control is wide enough again.
TEST(ControlsOptionButton, ACaptionTooWideShrinksInsteadOfBeingCut)
{
    auto host = shownHost();
    auto* opt = new vb::OptionButton(QStringLiteral("Spectre d'absorption"), host.get());
    auto* chk = new vb::CheckBox(QStringLiteral("par un filtre magenta"), host.get());
    opt->show();
    chk->show();
    for (QWidget* control : {static_cast<QWidget*>(opt), static_cast<QWidget*>(chk)}) {
        // The loop runs over plain QWidget pointers, so the native button is fetched through the
        // concrete type of the current control.
        auto* button = control == opt ? opt->qtButton() : chk->qtButton();
        const QSize natural = button->sizeHint();
        const double points = control->font().pointSizeF();
        // The control gets 85% of the button's natural width; a 200-pixel hint gives 170. The
        // button must then shrink its font until its hint fits, while still filling the whole
        // control.
        control->resize(natural.width() * 85 / 100, natural.height());
        EXPECT_LE(button->sizeHint().width(), control->width());
        EXPECT_LT(button->font().pointSizeF(), points);
        EXPECT_EQ(button->geometry(), control->rect());
        // Back at natural size the font returns exactly to its starting points, so the shrink is
        // undone rather than kept.
        control->resize(natural);
        EXPECT_EQ(button->font().pointSizeF(), points);
    }
}

// Captions of one frame: a box with free room to its right grows into it
// instead of shrinking its caption; one hemmed in by the next control shrinks,
// and then every control of its kind and face in the frame takes that size;
// the places stay as set, and the other kind keeps its own size.
TEST(ControlsCaptions, AGroupGrowsIntoFreeRoomOrShrinksAsOne)
{
    auto host = shownHost();
    auto* frame = new vb::Frame(QStringLiteral("Groupe"), host.get());
    frame->setGeometry(10, 10, 380, 120);
    frame->show();
    const QString wide = QStringLiteral("une légende assez longue");
    auto* free = new vb::CheckBox(wide, frame);
    auto* hemmed = new vb::CheckBox(wide, frame);
    auto* next = new vb::CheckBox(QStringLiteral("b"), frame);
    auto* other = new vb::CheckBox(QStringLiteral("court"), frame);
    auto* option = new vb::OptionButton(QStringLiteral("option"), frame);
    for (vb::CheckBox* c : {free, hemmed, next, other})
        c->show();
    option->show();
    // natural is the width a box needs for the wide caption at the normal font. Both wide boxes
    // are set 10% narrower, so 200 becomes 180.
    const int natural = free->qtButton()->sizeHint().width();
    const double points = free->font().pointSizeF();
    // Free: alone on its row, a box a tenth too narrow.
    const int narrow = natural * 9 / 10;
    free->setGeometry(8, 20, narrow, 20);
    // Hemmed in: the next control starts where its box ends.
    hemmed->setGeometry(8, 50, narrow, 20);
    // next starts at x 8 + narrow, exactly where hemmed ends, which leaves hemmed no room to grow.
    next->setGeometry(8 + narrow, 50, 40, 20);
    other->setGeometry(8, 80, 100, 20);
    option->setGeometry(200, 80, 100, 20);
    // The checks follow processEvents so that any adjustment queued by the geometry changes has
    // run.
    QCoreApplication::processEvents();

    // Positions stay as set. The free box widens to natural width, while the hemmed one keeps
    // narrow and instead shrinks its font until its hint fits.
    EXPECT_EQ(free->pos(), QPoint(8, 20));
    EXPECT_EQ(hemmed->pos(), QPoint(8, 50));
    EXPECT_EQ(hemmed->width(), narrow);
    EXPECT_EQ(free->width(), natural);
    EXPECT_LT(hemmed->qtButton()->font().pointSizeF(), points);
    EXPECT_LE(hemmed->qtButton()->sizeHint().width(), hemmed->width());
    // Every check box in the frame, even short ones that fit, shares the hemmed box's smaller
    // size. The option button, being another kind, keeps the original points.
    for (vb::CheckBox* c : {free, next, other})
        EXPECT_EQ(c->qtButton()->font().pointSizeF(), hemmed->qtButton()->font().pointSizeF());
    EXPECT_EQ(option->qtButton()->font().pointSizeF(), points);

    // Room given back: the next control moves away, and the group takes its
    // own size again.
    next->move(300, 50);
    // Moving next to x 300 frees the row, so hemmed grows to natural width and all four check
    // boxes return to their own size.
    QCoreApplication::processEvents();
    EXPECT_EQ(hemmed->width(), natural);
    for (vb::CheckBox* c : {free, hemmed, next, other})
        EXPECT_EQ(c->qtButton()->font().pointSizeF(), points);

    // A box never grows past its frame's border.
    free->setGeometry(frame->width() - natural / 2, 20, narrow / 3, 20);
    // free now starts natural/2 pixels before the frame's right edge, with a third of narrow as
    // its width. With natural 200 that is x 280 and width 60 in the 380-pixel frame; growing to
    // 200 would cross the border, so its right edge must stop at 379.
    QCoreApplication::processEvents();
    EXPECT_LE(free->geometry().right(), frame->width() - 1);
}

TEST(ControlsOptionButton, CodeSelectionClicksOnceAndClearsTheGroup)
{
    OptionGroup g;
    // Selecting opt[1] twice raises one Click. Selecting opt[2] afterwards clears opt[1] but adds
    // only index 2, so a sibling cleared this way raises no Click of its own.
    g.opt[1]->setValue(true);
    g.opt[1]->setValue(true);
    EXPECT_EQ(g.clicks, std::vector<int>({1}));
    EXPECT_EQ(g.values(), std::vector<bool>({false, true, false}));

    g.opt[2]->setValue(true);
    EXPECT_EQ(g.values(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(g.clicks, std::vector<int>({1, 2}));
    // A group in another container is left alone.
    EXPECT_TRUE(g.other->Value());
}

TEST(ControlsOptionButton, UserClickSelectsAndAGroupCanBeClearedEntirely)
{
    OptionGroup g;
    // A set-up selection whose Click is then dropped, so only the clicks below are counted.
    g.opt[0]->setValue(true);
    g.clicks.clear();

    userClick(g.opt[2]->qtButton());
    EXPECT_EQ(g.values(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(g.clicks, std::vector<int>({2}));
    // Clicking the selected one again picks it again.
    userClick(g.opt[2]->qtButton());
    // A user click on the option that is already selected still raises Click and leaves it
    // checked.
    EXPECT_EQ(g.clicks, std::vector<int>({2, 2}));
    EXPECT_TRUE(g.opt[2]->qtButton()->isChecked());

    // clearOptionGroup deselects every option in frame, native buttons included, without raising
    // any Click, and leaves the option in otherFrame selected.
    vb::clearOptionGroup(g.frame);
    EXPECT_EQ(g.values(), std::vector<bool>({false, false, false}));
    for (auto* o : g.opt)
        EXPECT_FALSE(o->qtButton()->isChecked());
    EXPECT_EQ(g.clicks.size(), 2u);
    EXPECT_TRUE(g.other->Value());

    // After clearing, selecting from code raises Click again.
    g.opt[2]->setValue(true);
    EXPECT_EQ(g.clicks, std::vector<int>({2, 2, 2}));
}

TEST(ControlsOptionButton, AClickHandlerThatClearsAndReselectsStops)
{
    // The handler sets a scroll bar whose change clears the group, then selects
    // its own option again: that raises one more Click, in which the bar no
    // longer changes, so it ends there.
    OptionGroup g;
    auto* bar = new vb::ScrollBar(Qt::Vertical, g.host.get());
    bar->setRange(255, 0);
    QObject::connect(bar, &vb::ScrollBar::Change, [&] { vb::clearOptionGroup(g.frame); });
    int runs = 0;
    QObject::connect(g.opt[1], &vb::OptionButton::Click, [&] {
        ++runs;
        bar->setValue(128);
        g.opt[1]->setValue(true);
    });
    g.opt[1]->setValue(true);
    // The count stops at 2 because in the second run the bar is already at 128 and opt[1] is
    // already selected, so neither call raises a new event.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g.values(), std::vector<bool>({false, true, false}));
}

TEST(ControlsOptionButton, GraphicalStyleShowsItsPicture)
{
    OptionGroup g;
    // A solid red 40 by 27 picture. With graphical style it becomes the native button's icon, and
    // a user click still selects the option and raises its Click.
    QImage flag(40, 27, QImage::Format_RGB32);
    flag.fill(Qt::red);
    g.opt[0]->setGraphicalStyle(true);
    g.opt[0]->setPicture(flag);
    EXPECT_FALSE(g.opt[0]->qtButton()->icon().isNull());
    userClick(g.opt[0]->qtButton());
    EXPECT_TRUE(g.opt[0]->Value());
    EXPECT_TRUE(g.opt[0]->qtButton()->isChecked());
    EXPECT_EQ(g.clicks, std::vector<int>({0}));
}

// A picture button disabled shows its picture etched in grey: none of the
// picture's dark strokes are left on the face, and it shows again when enabled.
TEST(ControlsCommandButton, ADisabledPictureButtonShowsItsPictureGreyed)
{
    // The test picture has a transparent 16 by 16 ground, a white block at x 4-11 and y 4-7, black
    // strokes along row 2 and column 2 from 2 to 13, and a navy stroke along row 8.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 12; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    for (int i = 2; i < 14; ++i) {
        picture.setPixel(i, 2, qRgb(0, 0, 0));
        picture.setPixel(2, i, qRgb(0, 0, 0));
        picture.setPixel(i, 8, qRgb(0, 0, 128));
    }
    auto host = shownHost();
    auto* cmd = new vb::CommandButton(QString(), host.get());
    cmd->setPicture(picture);
    cmd->setGeometry(10, 10, 21, 21);
    cmd->show();
    // Counts face pixels with red and green under 64 and blue under 160, so both the black strokes
    // and navy (0, 0, 128) count as dark.
    const auto darkPixels = [&] {
        const QImage face = cmd->grab().toImage();
        int n = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb px = face.pixel(x, y);
                n += qRed(px) < 64 && qGreen(px) < 64 && qBlue(px) < 160 ? 1 : 0;
            }
        return n;
    };
    const int enabledDark = darkPixels();
    // At least 30 dark pixels must show while the button is enabled, proving the strokes reach the
    // face.
    EXPECT_GE(enabledDark, 30);
    cmd->setEnabled(false);
    // The frame of the face may be dark; the picture's dark pixels are not.
    EXPECT_LE(darkPixels(), enabledDark - 30);
    const QImage greyed = cmd->icon().pixmap(picture.size(), QIcon::Disabled).toImage();
    // At (5, 2), on the black top stroke, the disabled icon takes the vbButtonShadow colour, and
    // at (10, 12), transparent in the picture, it stays transparent.
    EXPECT_EQ(vb::fromQRgb(greyed.pixel(5, 2)), vb::fromQRgb(vb::toQColor(vb::vbButtonShadow).rgb()));
    EXPECT_EQ(qAlpha(greyed.pixel(10, 12)), 0);
    EXPECT_EQ(qAlpha(greyed.pixel(6, 5)), 0); // white fills drop out
    cmd->setEnabled(true);
    // Re-enabling gives back exactly the same count, so no greyed pixel is left on the face.
    EXPECT_EQ(darkPixels(), enabledDark);
}

TEST(ControlsCommandButton, ClickOnlyFromTheUser)
{
    auto host = shownHost();
    auto* cmd = new vb::CommandButton(QStringLiteral("Copier"), host.get());
    cmd->setGeometry(10, 10, 100, 30);
    cmd->show();
    int clicks = 0;
    QObject::connect(cmd, &vb::CommandButton::Click, [&] { ++clicks; });
    // A real click raises Click once, and changing the caption from code afterwards raises none.
    userClick(cmd);
    EXPECT_EQ(clicks, 1);
    cmd->setCaption(QStringLiteral("Figer"));
    EXPECT_EQ(cmd->Caption(), QStringLiteral("Figer"));
    EXPECT_EQ(clicks, 1);
}

TEST(ControlsLabel, ShowsPlainTextAndDropsAccessKeyMarks)
{
    QWidget host;
    auto* lbl = new vb::Label(&host);
    // Markup is shown as literal text because the label uses the plain-text format.
    lbl->setCaption(QStringLiteral("<b>rouge</b>"));
    EXPECT_EQ(lbl->text(), QStringLiteral("<b>rouge</b>"));
    EXPECT_EQ(lbl->textFormat(), Qt::PlainText);
    // A doubled & shows as one & on screen, while Caption returns both. captionText follows the
    // same rule and also drops a lone & before a letter, so "&Fichier && co" becomes "Fichier &
    // co".
    lbl->setCaption(QStringLiteral("&&H80FF"));
    EXPECT_EQ(lbl->text(), QStringLiteral("&H80FF"));
    EXPECT_EQ(lbl->Caption(), QStringLiteral("&&H80FF"));
    EXPECT_EQ(vb::captionText(QStringLiteral("&Fichier && co")), QStringLiteral("Fichier & co"));
    // With mnemonics off, the text is shown as set, && included.
    lbl->setUseMnemonic(false);
    EXPECT_EQ(lbl->text(), QStringLiteral("&&H80FF"));
}

TEST(ControlsLabel, AutoSizeFollowsTheCaption)
{
    QWidget host;
    auto* lbl = new vb::Label(QStringLiteral("S= 5 %"), &host);
    // With AutoSize on, the width follows the caption and the font: a longer caption, then a
    // doubled point size, each make the label wider.
    lbl->setAutoSize(true);
    const int shortWidth = lbl->width();
    lbl->setCaption(QStringLiteral("S= 5 % ........................................"));
    EXPECT_GT(lbl->width(), shortWidth);
    const int longWidth = lbl->width();
    QFont bigger = lbl->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    lbl->setFont(bigger);
    EXPECT_GT(lbl->width(), longWidth);

    // With word wrap the width stays and the height grows.
    auto* wrap = new vb::Label(&host);
    // The wrapping label starts at 80 by 10. With AutoSize its width stays 80 and its height grows
    // past one line of its font.
    wrap->resize(80, 10);
    wrap->setWordWrap(true);
    wrap->setAutoSize(true);
    wrap->setCaption(QStringLiteral("un texte assez long pour tenir sur plusieurs lignes au moins"));
    EXPECT_EQ(wrap->width(), 80);
    EXPECT_GT(wrap->height(), QFontMetrics(wrap->font()).height());

    // A wrapped caption never leaves a French ":" alone at the start of a line:
    // the space before it does not break. The caption itself is unchanged.
    wrap->setCaption(QStringLiteral("Spectre d'absorption : ; ! ?"));
    EXPECT_EQ(wrap->Caption(), QStringLiteral("Spectre d'absorption : ; ! ?"));
    // Only the shown text gets U+00A0 before each of : ; ! ?, which keeps the mark on the word's
    // line.
    EXPECT_EQ(wrap->text(), QStringLiteral("Spectre d'absorption\u00A0:\u00A0;\u00A0!\u00A0?"));
    auto* oneLine = new vb::Label(QStringLiteral("Longueur d'onde : "), &host);
    // A label without word wrap keeps its ordinary space before the colon.
    EXPECT_EQ(oneLine->text(), QStringLiteral("Longueur d'onde : "));
}

TEST(ControlsLabel, ColoursAndTransparency)
{
    auto host = shownHost();
    // The host paints a flat blue ground, so any non-blue pixel under the label comes from the
    // label.
    host->setAutoFillBackground(true);
    QPalette pal = host->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    host->setPalette(pal);
    auto* lbl = new vb::Label(QString(), host.get());
    lbl->setGeometry(10, 10, 50, 20);
    lbl->setBackColor(vb::RGB(255, 255, 0));
    lbl->show();
    // The host point (30, 20) lies inside the label's 50 by 20 box at (10, 10). It shows the
    // yellow back colour, then the blue ground once the label is transparent.
    EXPECT_EQ(host->grab().toImage().pixel(30, 20), qRgb(255, 255, 0));
    lbl->setTransparent(true);
    EXPECT_EQ(host->grab().toImage().pixel(30, 20), qRgb(0, 0, 255));

    // A disabled label greys its text, whatever its own colour, and takes its
    // colour back when enabled again.
    const auto inkColours = [&] {
        // Collects the distinct colours in the label's grab that differ from the host's blue,
        // leaving those drawn by the text.
        QSet<QRgb> ink;
        const QImage shot = lbl->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != qRgb(0, 0, 255))
                    ink.insert(shot.pixel(x, y));
        return ink;
    };
    lbl->setCaption(QStringLiteral("650 nm"));
    lbl->setForeColor(vb::RGB(255, 0, 0));
    EXPECT_TRUE(inkColours().contains(qRgb(255, 0, 0)));
    lbl->setEnabled(false);
    EXPECT_FALSE(inkColours().contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(inkColours().contains(vb::toQColor(vb::vbGrayText).rgb()));
    lbl->setEnabled(true);
    EXPECT_TRUE(inkColours().contains(qRgb(255, 0, 0)));
}

TEST(ControlsComboBox, SortedListAndListIndexClick)
{
    QWidget host;
    auto* cbo = new vb::ComboBox(&host);
    // Sorting ignores case: lowercase "bleu" comes before "Rouge" and "Vert", which a plain
    // code-point order would not do.
    cbo->setSorted(true);
    int clicks = 0;
    QObject::connect(cbo, &vb::ComboBox::Click, [&] { ++clicks; });
    for (const char* name : {"Vert", "bleu", "Rouge"})
        cbo->AddItem(QString::fromLatin1(name));
    // Adding items selects nothing and raises no Click, so ListIndex stays -1.
    EXPECT_EQ(cbo->ListIndex(), -1);
    EXPECT_EQ(cbo->List(0), QStringLiteral("bleu"));
    EXPECT_EQ(cbo->List(1), QStringLiteral("Rouge"));
    EXPECT_EQ(cbo->List(2), QStringLiteral("Vert"));
    EXPECT_EQ(clicks, 0);

    // Setting the same index twice raises one Click.
    cbo->setListIndex(1);
    cbo->setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cbo->Text(), QStringLiteral("Rouge"));
    // An entry added before the selection keeps the same entry selected, silently.
    cbo->AddItem(QStringLiteral("Blanc"));
    // "Blanc" sorts to index 0 and pushes "Rouge" from 1 to 2. ListIndex follows it.
    EXPECT_EQ(cbo->Text(), QStringLiteral("Rouge"));
    EXPECT_EQ(cbo->ListIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // Clear sets ListIndex back to -1 without a Click.
    cbo->Clear();
    EXPECT_EQ(cbo->ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

TEST(ControlsTextBox, ChangeOnCodeAndUserEdits)
{
    auto host = shownHost();
    auto* txt = new vb::TextBox(host.get());
    txt->setGeometry(10, 10, 150, 25);
    txt->show();
    int changes = 0;
    QObject::connect(txt, &vb::TextBox::Change, [&] { ++changes; });
    // The same text set twice gives one Change. A typed 3 is appended after the 12 and raises a
    // second Change.
    txt->setText(QStringLiteral("12"));
    txt->setText(QStringLiteral("12"));
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(txt->qtEditor(), QStringLiteral("3"));
    EXPECT_EQ(txt->Text(), QStringLiteral("123"));
    EXPECT_EQ(changes, 2);
    // Switching to multi-line and locked keeps the text, and a newline set from code survives in
    // Text, with one more Change.
    txt->setMultiLine(true);
    txt->setLocked(true);
    EXPECT_EQ(txt->Text(), QStringLiteral("123"));
    txt->setText(QStringLiteral("a\nb"));
    EXPECT_EQ(txt->Text(), QStringLiteral("a\nb"));
    EXPECT_EQ(changes, 3);
}

TEST(ControlsTimer, TicksOnlyWhileEnabledWithAnInterval)
{
    QObject owner;
    vb::Timer tmr(&owner);
    int ticks = 0;
    QObject::connect(&tmr, &vb::Timer::Tick, [&] { ++ticks; });
    EXPECT_FALSE(tmr.qtTimer()->isActive()); // interval 0
    // A 5 ms interval starts the timer; the test then waits up to 5000 ms for a first tick.
    tmr.setInterval(5);
    EXPECT_TRUE(tmr.qtTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));

    // Disabling stops the native timer, and events processed afterwards deliver no tick. Enabling
    // restarts it with the interval kept.
    tmr.setEnabled(false);
    EXPECT_FALSE(tmr.qtTimer()->isActive());
    const int before = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, before);
    tmr.setEnabled(true);
    EXPECT_TRUE(tmr.qtTimer()->isActive());
}

TEST(ControlsProgressBar, ValuesAreClamped)
{
    QWidget host;
    auto* prg = new vb::ProgressBar(&host);
    // With the range 1 to 480, values past either end are clamped: 1000 reads back as 480 and 0 as
    // 1.
    prg->setMin(1);
    prg->setMax(480);
    prg->setValue(240);
    EXPECT_EQ(prg->Value(), 240);
    prg->setValue(1000);
    EXPECT_EQ(prg->Value(), 480);
    prg->setValue(0);
    EXPECT_EQ(prg->Value(), 1);
}

// A container painted in one flat colour, to see what shapes do over it.
std::unique_ptr<QWidget> flatHost(QColor colour)
{
    // Resized to 100 by 100 and filled with the colour, so every pixel not covered by a control
    // reads that colour.
    auto host = shownHost();
    host->resize(100, 100);
    QPalette pal = host->palette();
    pal.setColor(QPalette::Window, colour);
    host->setPalette(pal);
    host->setAutoFillBackground(true);
    return host;
}

TEST(ControlsShape, RasterModesActOnWhatLiesBeneath)
{
    // Each case pairs a draw mode with the pixel expected when colour (0x0F, 0xF0, 0x0F) meets the
    // ground (200, 100, 50). Invert ignores the shape's colour and gives 255 - 200 = 55, 155 and
    // 205.
    const struct {
        int drawMode;
        QRgb expected;
    } cases[] = {
        {6, qRgb(255 - 200, 255 - 100, 255 - 50)},     // invert
        {15, qRgb(200 | 0x0F, 100 | 0xF0, 50 | 0x0F)}, // merge pen (OR)
        {9, qRgb(200 & 0x0F, 100 & 0xF0, 50 & 0x0F)},  // mask pen (AND)
        {7, qRgb(200 ^ 0x0F, 100 ^ 0xF0, 50 ^ 0x0F)},  // xor pen
        {13, qRgb(0x0F, 0xF0, 0x0F)},                  // copy pen
        {11, qRgb(200, 100, 50)},                      // no operation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawMode);
        auto host = flatHost(QColor(200, 100, 50));
        auto* shp = new vb::Shape(host.get());
        shp->setGeometry(20, 20, 40, 30);
        shp->setFillStyle(0);
        // Fill and border share one colour, so the interior and the outline combine with the
        // ground alike and can share one expected pixel.
        shp->setFillColor(vb::RGB(0x0F, 0xF0, 0x0F));
        shp->setBorderColor(vb::RGB(0x0F, 0xF0, 0x0F));
        shp->setDrawMode(c.drawMode);
        shp->show();
        const QImage img = host->grab().toImage();
        // The checks look at the interior point (40, 35), at the corner (20, 20) where the outline
        // starts, and at (10, 10) outside the shape, which must keep the ground.
        EXPECT_EQ(img.pixel(40, 35) & 0xFFFFFF, c.expected & 0xFFFFFF);         // interior
        EXPECT_EQ(img.pixel(20, 20) & 0xFFFFFF, c.expected & 0xFFFFFF);         // outline corner
        EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, qRgb(200, 100, 50) & 0xFFFFFF); // outside
    }
}

TEST(ControlsShape, CircleIsCentredAndTransparentShapesPassTheMouse)
{
    auto host = flatHost(QColor(255, 255, 255));
    auto* shp = new vb::Shape(host.get());
    // A circle in a 60 by 20 box is centred on the box, at (40, 20) on the host, and does not
    // stretch to the box's width, so (12, 20), inside the box near its left edge, stays white.
    shp->setShape(vb::Shape::Circle);
    shp->setGeometry(10, 10, 60, 20);
    shp->setFillStyle(0);
    shp->setFillColor(vb::RGB(0, 0, 0));
    shp->show();
    const QImage img = host->grab().toImage();
    EXPECT_EQ(img.pixel(40, 20) & 0xFFFFFF, 0u);        // centre
    EXPECT_EQ(img.pixel(12, 20) & 0xFFFFFF, 0xFFFFFFu); // beside the circle
    // childAt finds no widget over the black centre, so the shape lets the mouse through to the
    // host.
    EXPECT_EQ(host->childAt(40, 20), nullptr);
}

TEST(ControlsLine, InvertLineCoversBothEnds)
{
    auto host = flatHost(QColor(255, 255, 255));
    auto* lin = new vb::LineControl(host.get());
    // Inverting over white gives black. Black at x 10, 35 and 60, with white at x 61 and one row
    // below, shows that the line covers both end points and is one pixel thick.
    lin->setDrawMode(6);
    lin->setLine(10, 50, 60, 50);
    lin->show();
    const QImage img = host->grab().toImage();
    EXPECT_EQ(img.pixel(10, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(35, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(60, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(61, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(35, 51) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(host->childAt(35, 50), nullptr);

    // Twips are divided by 15, so 150 gives X1 10 and 900 gives Y2 60.
    lin->setTwipsLine(150, 300, 150, 900);
    EXPECT_EQ(lin->X1(), 10);
    EXPECT_EQ(lin->Y2(), 60);
}

TEST(ControlsImage, StretchesWithNearestNeighbour)
{
    auto host = flatHost(QColor(255, 255, 255));
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(255, 0, 0));
    pic.setPixel(1, 0, qRgb(0, 0, 255));
    auto* img = new vb::ImageControl(host.get());
    img->move(10, 10);
    img->setPicture(pic);
    // Before stretching, the control takes the picture's own size, 2 by 1.
    EXPECT_EQ(img->size(), QSize(2, 1));
    img->setStretch(true);
    // Stretched to 40 by 20, each source pixel fills a 20 by 20 block: red over x 10-29 and blue
    // over x 30-49, with no blend at the seam between 29 and 30.
    img->resize(40, 20);
    img->show();
    const QImage shot = host->grab().toImage();
    EXPECT_EQ(shot.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(29, 29), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(30, 10), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(49, 29), qRgb(0, 0, 255));
}

TEST(ControlsGeometry, TwipsConvertPerValue)
{
    QWidget host;
    auto* w = new QWidget(&host);
    // At 15 twips per pixel, 120, 240, 1575 and 375 give 8, 16, 105 and 25. twipsGeometry gives
    // back the twips exactly as they were set.
    vb::setTwipsGeometry(w, 120, 240, 1575, 375);
    EXPECT_EQ(w->geometry(), QRect(8, 16, 105, 25));
    EXPECT_EQ(vb::twipsGeometry(w), QRectF(120, 240, 1575, 375));
    vb::setTwipsGeometry(w, 22.5, 37.5, 7.5, 15); // 1.5 -> 2, 2.5 -> 2, 0.5 -> 0
    EXPECT_EQ(w->geometry(), QRect(2, 2, 0, 1));
}

} // namespace

// ---- Mouse events of labels and pictures ------------------------------------------

// Sends the events of a user's hand over a control and writes down what it reports.
template <class Control> QStringList mouseReport(Control* control)
{
    // log gathers one line per signal, in the order the signals fire.
    QStringList log;
    auto args = [&log](const char* name) {
        // Builds a handler for MouseDown, MouseUp or MouseMove that logs the name, button, shift
        // state and x and y as reported, so pixel positions appear in twips: (4, 2) logs as 60 30.
        return [&log, name](int button, int shift, double x, double y) {
            log << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QLatin1String(name))
                       .arg(button)
                       .arg(shift)
                       .arg(x)
                       .arg(y);
        };
    };
    QObject::connect(control, &Control::MouseDown, args("down"));
    QObject::connect(control, &Control::MouseUp, args("up"));
    QObject::connect(control, &Control::MouseMove, args("move"));
    QObject::connect(control, &Control::Click, [&log] { log << QStringLiteral("click"); });
    QObject::connect(control, &Control::DblClick, [&log] { log << QStringLiteral("dblclick"); });

    // Delivers a synthetic mouse event straight to the control through sendEvent, with the global
    // position mapped from the local one.
    auto send = [control](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                          Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent event(type, QPointF(at), QPointF(control->mapToGlobal(at)), button, held, modifiers);
        QCoreApplication::sendEvent(control, &event);
    };
    // Left click inside, with Shift.
    send(QEvent::MouseButtonPress, {4, 2}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {4, 2}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    // A move with the right button held, then a right release: no click.
    send(QEvent::MouseMove, {6, 3}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {6, 3}, Qt::RightButton, Qt::NoButton);
    // A left release outside the control: no click.
    send(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {500, 1}, Qt::LeftButton, Qt::NoButton);
    // Double clicks: only the left one counts.
    send(QEvent::MouseButtonDblClick, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, {2, 2}, Qt::RightButton, Qt::RightButton);
    return log;
}

TEST(ControlsMouse, LabelsAndPicturesReportTheSameEventsInTwips)
{
    // The same list is expected from both kinds of control.
    const QStringList expected = {
        QStringLiteral("down 1 1 60 30"), QStringLiteral("up 1 1 60 30"), QStringLiteral("click"),
        QStringLiteral("move 2 2 90 45"), QStringLiteral("up 2 0 90 45"), QStringLiteral("down 1 0 15 15"),
        QStringLiteral("up 1 0 7500 15"), QStringLiteral("dblclick"),
    };
    auto host = shownHost();
    auto* label = new vb::Label(QStringLiteral("Rouge"), host.get());
    label->setGeometry(10, 10, 100, 20);
    label->show();
    EXPECT_EQ(mouseReport(label), expected);

    auto* image = new vb::ImageControl(host.get());
    image->setGeometry(10, 40, 100, 20);
    image->show();
    EXPECT_EQ(mouseReport(image), expected);
}
