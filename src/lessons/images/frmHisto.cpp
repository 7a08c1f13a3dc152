/*
 * Counts the hues of the loaded picture and draws them as a chart beside the slide, with a
 * vertical scroll bar as the chart's zoom. While a file is read, fullSizeRows gives the loader a
 * counter that sees every full-size row. resultPasses then adopts those counts, or counts the kept
 * picture itself when there are none. The negative and its counts are built only while the switch
 * is on. Each set of counts is tagged with the cacheKey of the picture it came from, so
 * DessinHisto draws the negative's counts only when they belong to the current picture.
 */
#include "lessons/images/frmHisto.h"

#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

FrameSetup histoSetup()
{
    FrameSetup s;
    s.formName = QStringLiteral("frmHisto");
    s.caption = QStringLiteral("Histogramme des couleurs");
    s.title = QStringLiteral("HISTOGRAMME DES COULEURS");
    s.tabZero = QStringLiteral("Image à charger");
    s.tabOne = QStringLiteral("Taille de l'image");
    s.menuIndex = 5;
    s.resultCount = 0;
    s.copyButtons = false;
    s.hintState = false;
    s.tabAfterLoad = 0;
    return s;
}

// Sizes of the controls, in twips.
constexpr double kButtonTop = 150;
constexpr double kTabHeight = 1140;
constexpr double kBarHeight = 255;
constexpr double kNegWidth = 2415;
constexpr double kNegHeight = 375;
constexpr double kZoomWidth = 255;

} // namespace

frmHisto::frmHisto() : frmCadreImage(histoSetup())
{
    cmdOpen->unsetCursor();
    lblFile = addFileCaption();

    lblTaille = new vb::Label(QStringLiteral("Taille de l'image  : "), selectorPage());
    lblTaille->setTransparent(true);
    lblTaille->setAutoSize(true);
    lblTaille->fitToText();
    vb::setTwipsPosition(lblTaille, 240, kButtonTop + 90);
    lblPixel = new vb::Label(QString(), selectorPage());
    lblPixel->setTransparent(true);
    lblPixel->setAutoSize(true);
    // The pixel read-out starts 60 twips right of the caption's fitted width, so the two read as
    // one line.
    vb::setTwipsPosition(lblPixel, 240 + vb::twipsGeometry(lblTaille).width() + 60, kButtonTop + 90);

    // No result pictures, no right slide, no headings and no read-out here.
    shpDiapo[1]->hide();
    for (vb::Label* heading : lblEnTete)
        heading->hide();
    lblSelColor->hide();
    picSelColor->hide();
    for (auto* line : linSelColor)
        line->hide();
    txtTauxColor->hide();
    picWorking->setBackColor(vb::vbWindowBackground);
    picNega->setBackColor(vb::vbWindowBackground);

    picHisto = new vb::PictureBox(this);
    picHisto->setBorderStyle(1);
    picHisto->setBackColor(vb::vbWindowBackground);

    vscHueMax = new vb::ScrollBar(Qt::Vertical, this);
    // The value, from 1 to 1000, goes to DessinHisto as the chart's zoom; each change redraws
    // through vscHueMax_Change.
    vscHueMax->setRange(1000, 1); // 1000 at the top
    vscHueMax->setSmallChange(10);
    vscHueMax->setLargeChange(50);
    vscHueMax->setValue(200);
    connect(vscHueMax, &vb::ScrollBar::Change, this, &frmHisto::vscHueMax_Change);
}

void frmHisto::layoutExtras()
{
    // The frame's pieces that this window lacks stay hidden.
    shpDiapo[1]->hide();
    for (vb::Label* heading : lblEnTete)
        heading->hide();

    // Pixels are turned into twips at 15 twips per pixel.
    const double W = width() * 15.0;
    const double H = height() * 15.0;
    const QRectF title = vb::twipsGeometry(lblTitre);
    const QRectF tabs = vb::twipsGeometry(sstTabs);
    // S, the slide side, is the smaller of half the width left after the zoom bar and margins and
    // the height left under the title, tabs, bar and switch. For example, W = 12000 gives (12000 −
    // 255 − 860) / 2 = 5442.5 before the height limit.
    double S = std::min((W - kZoomWidth - 480 - 380) / 2,
                        H - title.height() - kTabHeight - kNegHeight - kBarHeight - 720 - 520);
    S = std::max(S, 120.0);
    const double slideLeft = (W - 2 * S - kZoomWidth - 480 - 380) / 2 + 120;
    const double slideTop = tabs.bottom() + 120;
    vb::setTwipsGeometry(shpDiapo[0], slideLeft, slideTop, S, S);
    // The picture takes five sixths of the slide, centred, and the negative box is laid exactly
    // over it.
    const double side = S / 1.2;
    vb::setTwipsGeometry(picWorking, slideLeft + (S - side) / 2, slideTop + (S - side) / 2, side, side);
    picNega->setGeometry(picWorking->geometry());

    // The chart's bottom equals the switch's bottom: slide, 120 gap, bar, 120 gap, switch.
    const double chartHeight = kBarHeight + S + kNegHeight + 240;
    vb::setTwipsGeometry(picHisto, slideLeft + S + 120, slideTop, S, chartHeight);
    vb::setTwipsGeometry(pgbCalcul, slideLeft, slideTop + S + 120, S, kBarHeight);
    vb::setTwipsGeometry(chkNegatif, slideLeft + (S - kNegWidth) / 2, slideTop + S + 120 + kBarHeight + 120,
                         kNegWidth, kNegHeight);
    vb::setTwipsGeometry(vscHueMax, slideLeft + 2 * S + 240, slideTop, kZoomWidth, chartHeight);
    // With no picture, the empty slide follows the switch here; once counts exist, DessinHisto
    // sets this visibility.
    if (!pictureLoaded()) {
        picWorking->setVisible(!negativeOn());
        picNega->setVisible(negativeOn());
    }
}

std::shared_ptr<CadreImage::FullSizeRows> frmHisto::fullSizeRows()
{
    // The picture is kept reduced for display, but its hues, and those of its
    // negative, are counted on every pixel of the file as it is read.
    auto counter = std::make_shared<images::SynthColor::HueCounter>();
    auto rows = std::make_shared<CadreImage::FullSizeRows>();
    // The lambda holds its own shared pointer, so the counter outlives this call. m_reading keeps
    // it for resultPasses to adopt.
    rows->each = [counter](const QRgb* row, int width) { counter->addRow(row, width); };
    m_reading = std::move(counter);
    return rows;
}

bool frmHisto::resultPasses()
{
    const QImage& source = sourcePicture();
    // cacheKey changes with each new picture, so the counting runs once per picture. A later call
    // for the same picture goes straight to the negative step.
    if (m_originalOf != source.cacheKey()) {
        // A new picture: its counts, its size, and no negative yet.
        const QSize size = pictureSize();
        lblPixel->setCaption(QStringLiteral("%1 pixels par %2 pixels - Nombre total de pixels : %3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(qint64(size.width()) * size.height()));
        // std::exchange empties m_reading, so a file's reading counts are adopted once.
        m_counted = std::exchange(m_reading, nullptr);
        m_fullNegative = QImage();
        m_negatifOf = 0;
        picNega->setPicture(QImage());
        if (!CalculHistoOriginal())
            return false;
    }
    // The negative is built only while the switch is on and none yet belongs to this picture.
    // Turning the switch off and on again reuses it.
    if (negativeOn() && m_negatifOf != source.cacheKey() && !CalculNegatifHisto())
        return false;
    // The negative is stretched to the box's current pixel size on every call, so it follows
    // layout changes.
    if (!m_fullNegative.isNull())
        picNega->setPicture(CadreImage::stretchPicture(
            m_fullNegative, QSize(picWorking->pixelsWide(), picWorking->pixelsHigh())));
    return true;
}

bool frmHisto::CalculHistoOriginal()
{
    const QImage& source = sourcePicture();
    images::SynthColor::HueCounts counts{};
    // Counts gathered while reading cover every full-size pixel. Counting the kept picture is the
    // fallback.
    if (m_counted) {
        counts = m_counted->original();
    } else if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
                   return images::SynthColor::CalculHisto(source, counts, onRow);
               })) {
        return false;
    }
    m_original = counts;
    // The picture tag is set only after a successful pass, so a cancelled pass leaves the old tag.
    m_originalOf = source.cacheKey();
    pgbCalcul->setValue(pgbCalcul->Min());
    return true;
}

bool frmHisto::CalculNegatifHisto()
{
    const QImage& source = sourcePicture();
    images::SynthColor::HueCounts counts{};
    QImage negative;
    // Incremented before the pass runs, so a cancelled pass is counted too.
    ++m_negativePasses;
    // The negative shown is made from the picture as kept; its counts are
    // those of the file's own pixels, gathered when it was read.
    if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
            // With reading counts, the pass only inverts the picture. Without them, one pass
            // inverts the picture and counts the negative.
            return m_counted ? CadreImage::CalculNegatif(source, negative, onRow)
                             : images::SynthColor::CalculHistoNegatif(source, negative, counts, onRow);
        }))
        return false;
    m_negatif = m_counted ? m_counted->negative() : counts;
    m_fullNegative = std::move(negative);
    m_negatifOf = source.cacheKey();
    pgbCalcul->setValue(pgbCalcul->Min());
    return true;
}

void frmHisto::DessinHisto()
{
    if (m_originalOf == 0)
        return; // nothing counted yet
    // With the switch on but no negative counted for this picture, the original counts and picture
    // are shown.
    const bool negative = negativeOn() && m_negatifOf == m_originalOf;
    images::SynthColor::DessinHisto(*picHisto, negative ? m_negatif : m_original, vscHueMax->Value());
    picDesti()->setVisible(!negative);
    picNega->setVisible(negative);
}

void frmHisto::vscHueMax_Change()
{
    // While a pass counts, the chart waits for its end.
    if (fileChosen() && !passRunning())
        DessinHisto();
}
