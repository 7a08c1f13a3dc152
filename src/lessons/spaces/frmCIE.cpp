/*
 * Builds the chromaticity lesson: a four-page tab control holding the colour-matching graph and
 * three diagram pages, each page with observer options, grid and wavelength check boxes and a copy
 * button. Each of the four diagram pairs keeps a stored picture, made once in the constructor, and
 * a working picture box. Form_Load copies the stored pictures into the boxes and sets each box's
 * scale to its diagram's bounds. After that, every redraw puts the stored pictures back, without
 * setting the scale again, and has CIEVespal::DessinCIE draw over them from the options' current
 * state.
 */
#include "lessons/spaces/frmCIE.h"

#include "lessons/spaces/SpacesFonts.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/resources/ButtonPictures.h"
#include "platform/services/Services.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using CIEVespal::Diagram;

namespace {

// The frames draw their caption above their border: the controls inside go a
// little lower than on a frame whose caption sits in its border.
constexpr double kCaptionRoom = 90;

// Tops on a tab are given from the tab control's top edge; the pages of the
// tab control start under its row of tabs.
constexpr double kTabRow = 360;

// One diagram pair: the object-name stem, the diagram and observer passed to DiagramPicture, and
// the tab page that shows it. A pair's index in kPairs is its Pair value and its index in working
// and stored.
struct PairInfo {
    const char* name;
    Diagram diagram;
    bool tenDegree;
    int tab;
};
// The two 1976 entries share tab 3 and the same position; only one of them is shown at a time.
constexpr PairInfo kPairs[] = {
    {"picCIE2deg1931", Diagram::XY1931, false, 1},
    {"picCIE10deg1964", Diagram::UV1960, true, 2},
    {"picCIE2deg1976", Diagram::UV1976, false, 3},
    {"picCIE10deg1976", Diagram::UV1976, true, 3},
};

// Callers give the top in tab-control coordinates, and subtracting kTabRow turns it into a
// position on the page.
vb::Frame* frame(const QString& caption, QWidget* parent, const char* name, double l, double t, double w,
                 double h)
{
    auto* f = new vb::Frame(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    vb::setTwipsGeometry(f, l, t - kTabRow, w, h);
    return f;
}

} // namespace

frmCIE::frmCIE() : vb::LessonForm(QStringLiteral("frmCIE"))
{
    setCaption(QStringLiteral("Diagrammes de chromaticité"));
    vb::setTwipsGeometry(this, 0, 0, 11700, 7845);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8));

    lblTitre = createTitleLabel(QStringLiteral("DIAGRAMMES de CHROMATICITE "));
    // Only the title's top changes; its left stays where createTitleLabel put it.
    vb::setTwipsPosition(lblTitre, vb::twipsGeometry(lblTitre).left(), 60);

    stbCIE = new QTabWidget(this);
    stbCIE->setObjectName(QStringLiteral("stbCIE"));
    stbCIE->tabBar()->setFont(namedFont(QStringLiteral("Arial"), 8.25));
    vb::setTwipsGeometry(stbCIE, 180, 900, 11415, 6855);
    std::array<QWidget*, 4> pages{};
    const char* const captions[] = {"Fonctions colorimétriques", "CIE 1931", "CIE 1964", "CIE 1976"};
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        stbCIE->addTab(pages[i], QString::fromUtf8(captions[i]));
    }

    picCMF = new vb::PictureBox(pages[0]);
    picCMF->setObjectName(QStringLiteral("picCMF"));
    // 480 - kTabRow puts the graph 120 twips below the top of the page.
    vb::setTwipsGeometry(picCMF, 1560, 480 - kTabRow, 8475, 5355);
    picCMF->setBackColor(vb::vbWindowBackground);
    picCMF->setForeColor(vb::vbWindowText);
    // The curve letters are written in the graph's typeface, Arial from the start.
    picCMF->setFontName(QStringLiteral("Arial"));

    for (int i = 0; i < 4; ++i) {
        const PairInfo& p = kPairs[i];
        auto* pic = new vb::PictureBox(pages[p.tab]);
        pic->setObjectName(QStringLiteral("%1(1)").arg(QString::fromLatin1(p.name)));
        vb::setTwipsGeometry(pic, 600, 480 - kTabRow, 6200, 6200);
        pic->setBackColor(vb::vbBlack);
        pic->setAutoSize(true);
        working[i] = pic;
        // Both 1976 pairs draw the same diagram; only the observer differs.
        stored[i] = CIEVespal::DiagramPicture(p.diagram, p.tenDegree);
    }

    const QString observerCaption = QStringLiteral("Observateur  de référence colorimétrique CIE ");
    const QString two = QStringLiteral("Champ visuel de 2°"), ten = QStringLiteral("Champ visuel de 10°");
    const auto option = [&](int index, const QString& caption, QWidget* parent, double l, double t,
                            double w = 2040) {
        auto* o = new vb::OptionButton(caption, parent);
        o->setObjectName(QStringLiteral("optChampVisuel(%1)").arg(index));
        // Option tops are given from the frame's border, and kCaptionRoom moves them below a
        // caption drawn above it.
        vb::setTwipsGeometry(o, l, t + kCaptionRoom, w, 255);
        optChampVisuel[static_cast<std::size_t>(index)] = o;
        return o;
    };
    // Tab 0: the graph's observer and grid.
    fraObserver[0] = frame(observerCaption, pages[0], "fraObserver(0)", 1560, 5940, 4575, 735);
    // Side by side here: the first one ends before the second begins.
    option(0, two, fraObserver[0], 480, 240, 1800)->setValue(true);
    option(1, ten, fraObserver[0], 2400, 240);
    fraOption[0] = frame(QStringLiteral("Affichage : "), pages[0], "fraOption(0)", 8400, 5940, 1635, 735);
    // Tabs 1 to 3: the observer of the diagram (a single visible option on tabs
    // 1 and 2), the grid and the wavelength marks.
    const struct {
        int tab, frameIndex, twoIndex, tenIndex;
        bool twoVisible, tenVisible, twoSelected;
    } observers[] = {
        {1, 3, 7, 6, true, false, true}, {2, 2, 5, 4, false, true, false}, {3, 1, 2, 3, true, true, true}};
    for (const auto& o : observers) {
        // The frame is made with no name and then named, since the index appears in the name.
        auto* f = frame(observerCaption, pages[o.tab], "", 7320, 2640, 3615, 1215);
        f->setObjectName(QStringLiteral("fraObserver(%1)").arg(o.frameIndex));
        fraObserver[o.frameIndex] = f;
        auto* twoOpt = option(o.twoIndex, two, f, 480, 240);
        auto* tenOpt = option(o.tenIndex, ten, f, 480, 720);
        twoOpt->setVisible(o.twoVisible);
        tenOpt->setVisible(o.tenVisible);
        (o.twoSelected ? twoOpt : tenOpt)->setValue(true);
        fraOption[o.tab] = frame(QStringLiteral("Affichage : "), pages[o.tab], "", 7320, 4020, 3615, 735);
        fraOption[o.tab]->setObjectName(QStringLiteral("fraOption(%1)").arg(o.tab));
    }
    for (int i = 0; i < 4; ++i) {
        chkGrid[i] = new vb::CheckBox(QStringLiteral("quadrillage"), fraOption[i]);
        chkGrid[i]->setObjectName(QStringLiteral("chkGrid(%1)").arg(i));
        vb::setTwipsGeometry(chkGrid[i], 360, 240 + kCaptionRoom - 60, 1215, 375);
        chkGrid[i]->setValue(1);
        // Only tabs 1 to 3 have a wavelength box, so chkWave[0] stays null, and both the
        // connections and drawAll test for that.
        if (i > 0) {
            chkWave[i] = new vb::CheckBox(QStringLiteral("Longueurs d'onde"), fraOption[i]);
            chkWave[i]->setObjectName(QStringLiteral("chkWave(%1)").arg(i));
            vb::setTwipsGeometry(chkWave[i], 1740, 240 + kCaptionRoom - 90, 1800, 435);
            chkWave[i]->setValue(1);
        }
        cmdCopy[i] = new vb::CommandButton(QString(), pages[i]);
        cmdCopy[i]->setObjectName(QStringLiteral("cmdCopy(%1)").arg(i));
        cmdCopy[i]->setPicture(vb::copyButtonPicture());
        cmdCopy[i]->setToolTip(QStringLiteral("Copier diagramme dans le presse-papiers"));
        if (i == 0)
            vb::setTwipsGeometry(cmdCopy[i], 6960, 6060 - kTabRow, 555, 555);
        else
            vb::setTwipsGeometry(cmdCopy[i], 8760, 5040 - kTabRow, 555, 555);
    }

    for (int i = 0; i < 4; ++i) {
        connect(chkGrid[i], &vb::CheckBox::Click, this, [this, i] { chkGrid_Click(i); });
        if (chkWave[i])
            connect(chkWave[i], &vb::CheckBox::Click, this, [this, i] { chkWave_Click(i); });
        connect(cmdCopy[i], &vb::CommandButton::Click, this, [this, i] { cmdCopy_Click(i); });
    }
    // All eight slots were filled above, so every pointer connected here is non-null.
    for (int i = 0; i < 8; ++i)
        connect(optChampVisuel[i], &vb::OptionButton::Click, this, [this, i] { optChampVisuel_Click(i); });
}

// The scale set from DiagramBounds lets DessinCIE draw in the diagram's own coordinates on the
// box.
void frmCIE::fillWorkingCopy(int pair)
{
    vb::PictureBox* pic = working[pair];
    const CIEVespal::Bounds b = CIEVespal::DiagramBounds(kPairs[pair].diagram);
    pic->setPicture(stored[pair]);
    pic->Scale(b.left, b.top, b.right, b.bottom);
    pic->Refresh();
}

// Putting the stored picture back wipes the previous grid and marks; the scale from
// fillWorkingCopy is left as it is.
void frmCIE::restoreWorkingCopies()
{
    for (int i = 0; i < 4; ++i) {
        working[i]->setPicture(stored[i]);
        working[i]->Refresh();
    }
}

void frmCIE::drawAll()
{
    CIEVespal::CIEView v;
    v.picCMF = picCMF;
    v.cie2deg1931 = working[CIE2deg1931];
    v.cie10deg1964 = working[CIE10deg1964];
    v.cie2deg1976 = working[CIE2deg1976];
    v.cie10deg1976 = working[CIE10deg1976];
    // Only option 0, for the graph, and option 2, for the 1976 pair, are passed on as observer
    // choices.
    v.graphTwoDegree = optChampVisuel[0]->Value();
    v.cie1976TwoDegree = optChampVisuel[2]->Value();
    for (int i = 0; i < 4; ++i) {
        v.grid[i] = chkGrid[i]->Value() == 1;
        // Tab 0 has no wavelength box, so wave[0] is always false.
        v.wave[i] = chkWave[i] && chkWave[i]->Value() == 1;
    }
    CIEVespal::DessinCIE(v);
}

void frmCIE::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Syst"), 3, true);
    fillWorkingCopy(CIE2deg1931);
    fillWorkingCopy(CIE10deg1964);
    // Tab 3 starts with its 2-degree option selected, so the 2-degree 1976 box is shown and the
    // 10-degree one hidden to match.
    working[CIE10deg1976]->hide();
    working[CIE2deg1976]->show();
    fillWorkingCopy(CIE2deg1976);
    fillWorkingCopy(CIE10deg1976);
    drawAll();
}

void frmCIE::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Syst"), 3, false);
}

void frmCIE::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(width());
    const double formH = vb::pxToTwips(height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    const QRectF tab = vb::twipsGeometry(stbCIE);
    // g is half of the height left once the title, the tab control and 360 + 480 twips are taken
    // out. When there is room, the tab control sits g below the title; otherwise it sits right
    // under it. In both cases it is centred across the form.
    const double g = (formH - titre.height() - tab.height() - 360 - 480) / 2;
    const double top = g > 0 ? titre.top() + titre.height() + g : titre.top() + titre.height();
    vb::setTwipsPosition(stbCIE, (formW - tab.width()) / 2, top);
}

void frmCIE::chkGrid_Click(int Index)
{
    (void)Index;
    // The drawing is added on top of the picture, so without restoring first, unticking a box
    // would leave its lines on screen.
    restoreWorkingCopies();
    drawAll();
}

void frmCIE::chkWave_Click(int Index)
{
    (void)Index;
    restoreWorkingCopies();
    drawAll();
}

void frmCIE::optChampVisuel_Click(int Index)
{
    // Only tab 3's two options switch which 1976 box is visible; the other options just redraw.
    if (Index == 2) {
        working[CIE2deg1976]->show();
        working[CIE10deg1976]->hide();
    } else if (Index == 3) {
        working[CIE10deg1976]->show();
        working[CIE2deg1976]->hide();
    }
    drawAll();
}

void frmCIE::cmdCopy_Click(int Index)
{
    // The hidden surface is emptied before it takes the source, so nothing from an earlier copy is
    // left on it.
    m_picHidden.setPicture(QImage());
    m_picHidden.Cls();
    const vb::Surface* source = picCMF;
    if (Index == 1)
        source = working[CIE2deg1931];
    else if (Index == 2)
        source = working[CIE10deg1964];
    else if (Index == 3)
        source = optChampVisuel[2]->Value() ? working[CIE2deg1976] : working[CIE10deg1976];
    m_picHidden.setAutoSize(true);
    m_picHidden.setPicture(source->Image());
    vb::services().clipboard->putImage(m_picHidden.Image());
}
