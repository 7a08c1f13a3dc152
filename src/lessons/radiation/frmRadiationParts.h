#pragma once

// What the daylight, illuminant and solar windows build and lay out alike: the
// controls' font, the units frame with its two options, the copy button, and
// the frame that holds everything below the title with the units and display
// frames on its right.

#include <array>
#include <optional>

class QString;
class QWidget;

namespace vb {
class CommandButton;
class Frame;
class Label;
class LessonForm;
class OptionButton;
} // namespace vb

namespace radiation_windows {

// The window's controls in "MS Sans Serif" 8 unless one names its own font.
void setControlsFont(QWidget* form);

// "Unités en abscisse" with "Longueur d'onde en nm" (selected) and "Fréquence
// en THz".
vb::Frame* createUnitFrame(QWidget* parent, std::array<vb::OptionButton*, 2>& optUnit);

// "Figer la courbe", which keeps the curve drawn under the next ones.
vb::CommandButton* createFreezeButton(QWidget* parent);

// "Initialiser", which clears the kept curves: disabled until one is kept.
vb::CommandButton* createResetButton(QWidget* parent);

// The temperature caption (centred, wrapped, as high as its text) and the
// transparent value label under it that the temperature column lays out.
void createTemperatureLabels(QWidget* parent, const QString& caption, const QString& value,
                             vb::Label*& lblTemperature, vb::Label*& lblValT);

// The picture button that copies the graph.
vb::CommandButton* createCopyButton(QWidget* parent);

// Where the common layout put things, in twips inside fraCadre.
struct FrameLayout {
    double cadreW;
    double cadreH;
    double unitTop;
    double affLeft;
    double affTop;
};

// The title rule, then fraCadre below the title (the window's width less 480,
// its height less the title's and 720, at least 120 high), the units frame at
// the top right and the display frame under it, the copy button right of the
// units frame. Nothing while the main window is minimised.
std::optional<FrameLayout> layOutCommonFrame(vb::LessonForm& form, vb::Label* lblTitre, vb::Frame* fraCadre,
                                             vb::Frame* fraUnit, vb::Frame* fraAffichage,
                                             vb::CommandButton* cmdCopy);

// Where the temperature column went, in twips inside fraCadre.
struct TemperatureColumn {
    double left;        // the caption's left edge
    double sliderWidth; // the slider's width
};

// "Figer la courbe" and "Initialiser" under the display frame (at `affLeft`,
// `affTop`, `affW` x `affH`), and left of it the temperature caption at
// `unitTop`, the value under it and the vertical slider under both, all three
// centred on the caption, the slider as high as the frame (`cadreH`) less the
// caption, the value and 600 twips (at least 120).
TemperatureColumn layOutTemperatureColumn(vb::CommandButton* cmdFiger, vb::CommandButton* cmdRAZ,
                                          vb::Label* lblTemperature, vb::Label* lblValT,
                                          QWidget* sldTemperature, double affLeft, double affTop, double affW,
                                          double affH, double unitTop, double cadreH);

} // namespace radiation_windows
