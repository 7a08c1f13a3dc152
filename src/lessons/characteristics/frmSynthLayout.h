#pragma once

// Layout pieces shared by the synthesis, complementary-colour, objects and
// full-screen windows.

#include <QRectF>
#include <QString>

#include <array>

class QWidget;

namespace vb {
class Label;
class LessonForm;
class PictureBox;
class Shape;
} // namespace vb

namespace SynthLayout {

// Moves an auto-sized label so that it stands centred on `centreTwips`, its top
// at `topTwips`.
void centreLabel(vb::Label* label, double centreTwips, double topTwips);

// The name label of a colour channel (0 red, 1 green, 2 blue): the caption on
// the channel's colour, in white on blue and black otherwise, sized to its text.
vb::Label* channelLabel(QWidget* parent, const QString& caption, int channel);

// The title rule, then the frame under the title: `left` from the window's
// left edge, 60 above the title's bottom, as wide as the window less
// `widthLess` and as high as the window less the title and `heightLess` (each
// at least 120). Returns the frame's place in twips.
QRectF placeCadre(vb::LessonForm& form, vb::Label* lblTitre, QWidget* fraCadre, double left, double widthLess,
                  double heightLess);

} // namespace SynthLayout

// The routine of SynthColor that moves the synthesis picture's shapes: it works
// on widgets, so it stands with the windows.
namespace characteristics::SynthColor {

// Clears the picture, gives it the scale of discLayout for its outer size in
// twips and places the three shapes on it. Colours, raster modes, forms and
// visibility of the shapes stay as they are.
void PlaceDisques(vb::PictureBox& picX, const std::array<vb::Shape*, 3>& shpColor);

} // namespace characteristics::SynthColor
