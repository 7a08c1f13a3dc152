/*
 * Holds the layout helpers shared by the colour windows: centring auto-sized labels on a column,
 * building a channel's name label, placing the frame under the title, and setting the synthesis
 * shapes on their picture. Sizes are in twips and go through the vb geometry helpers. PlaceDisques
 * ends in pixel geometry because the shapes are placed inside the picture by setGeometry.
 */
#include "lessons/characteristics/frmSynthLayout.h"

#include "lessons/characteristics/SynthColor.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Shape.h"
#include "platform/forms/LessonForm.h"

#include <algorithm>
#include <cmath>

namespace SynthLayout {

void centreLabel(vb::Label* label, double centreTwips, double topTwips)
{
    const QRectF g = vb::twipsGeometry(label);
    // Only the left edge depends on the width. For example, a 600-wide label centred on 1470 lands
    // at 1170.
    vb::setTwipsPosition(label, centreTwips - g.width() / 2, topTwips);
}

vb::Label* channelLabel(QWidget* parent, const QString& caption, int channel)
{
    const vb::Color backs[] = {vb::vbRed, vb::vbGreen, vb::vbBlue};
    auto* label = new vb::Label(caption, parent);
    label->setAlignment(Qt::AlignHCenter);
    // Out-of-range channels are clamped when the back colour is chosen, but white text is given
    // only to channel 2.
    label->setBackColor(backs[std::clamp(channel, 0, 2)]);
    label->setForeColor(channel == 2 ? vb::vbWhite : vb::vbBlack);
    label->setAutoSize(true);
    label->fitToText();
    return label;
}

QRectF placeCadre(vb::LessonForm& form, vb::Label* lblTitre, QWidget* fraCadre, double left, double widthLess,
                  double heightLess)
{
    form.applyTitleRule(lblTitre);
    // The window size is turned from pixels into twips so it matches the title's twips geometry.
    const double formW = vb::pxToTwips(form.width()), formH = vb::pxToTwips(form.height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    // The frame overlaps the title by 60. Both sizes are floored at 120, so even a tiny window
    // yields a 120 by 120 frame.
    const QRectF cadre(left, titre.bottom() - 60, std::max(formW - widthLess, 120.0),
                       std::max(formH - titre.height() - heightLess, 120.0));
    vb::setTwipsGeometry(fraCadre, cadre.left(), cadre.top(), cadre.width(), cadre.height());
    return cadre;
}

} // namespace SynthLayout

namespace characteristics::SynthColor {

void PlaceDisques(vb::PictureBox& picX, const std::array<vb::Shape*, 3>& shpColor)
{
    const QRectF outer = vb::twipsGeometry(&picX);
    const double W = outer.width(), H = outer.height();
    picX.Cls();
    // This puts the origin at the centre with y growing upwards, one unit per twip of the outer
    // size, which is the space discLayout's rectangles use.
    picX.Scale(-W / 2, H / 2, W / 2, -H / 2);
    const DiscLayout layout = discLayout(W, H);
    // The drawing area sits inside the box's border.
    const int inset = (picX.width() - picX.pixelsWide()) / 2;
    for (size_t i = 0; i < 3; ++i) {
        if (!shpColor[i])
            continue;
        const QRectF& r = layout.shapes[i];
        const int left = vb::CInt(picX.toPixelX(r.left()));
        const int top = vb::CInt(picX.toPixelY(r.top()));
        // Absolute values are taken because the flipped y axis can turn a size into a negative
        // pixel count.
        const int w = vb::CInt(std::abs(picX.pixelWidth(r.width())));
        const int h = vb::CInt(std::abs(picX.pixelHeight(r.height())));
        shpColor[i]->setGeometry(inset + left, inset + top, w, h);
    }
    picX.Refresh();
}

} // namespace characteristics::SynthColor
