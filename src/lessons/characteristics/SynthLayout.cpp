/*
 * Layout helpers for the synthesis windows: centring a label on a column in twips, building an
 * auto-sized label in one RGB channel's colour, and fitting a frame under a window's title to the
 * window's current size.
 */
#include "lessons/characteristics/SynthLayout.h"

#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/forms/LessonForm.h"

#include <algorithm>

namespace SynthLayout {

void centreLabel(vb::Label* label, double centreTwips, double topTwips)
{
    const QRectF g = vb::twipsGeometry(label);
    vb::setTwipsPosition(label, centreTwips - g.width() / 2, topTwips);
}

vb::Label* channelLabel(QWidget* parent, const QString& caption, int channel)
{
    const vb::Color backs[] = {vb::vbRed, vb::vbGreen, vb::vbBlue};
    auto* label = new vb::Label(caption, parent);
    label->setAlignment(Qt::AlignHCenter);
    // A channel outside 0..2 is clamped to red or blue rather than read past the array; only blue
    // (2) gets white text.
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
    const double formW = vb::pxToTwips(form.width()), formH = vb::pxToTwips(form.height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    // The frame overlaps the title's bottom by 60 twips. Its size is the window less widthLess
    // across and less the title height and heightLess down, each at least 120: a window 11580 wide
    // with widthLess 480 gives 11100.
    const QRectF cadre(left, titre.bottom() - 60, std::max(formW - widthLess, 120.0),
                       std::max(formH - titre.height() - heightLess, 120.0));
    vb::setTwipsGeometry(fraCadre, cadre.left(), cadre.top(), cadre.width(), cadre.height());
    return cadre;
}

} // namespace SynthLayout
