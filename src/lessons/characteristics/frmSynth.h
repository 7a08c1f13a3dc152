#pragma once

// The lesson window "Synthèses des couleurs": three primaries drawn as
// overlapping shapes that the picture mixes by a raster operation, OR over
// black (additive) or AND over white (subtractive), each primary with its
// intensity and its visibility; a click on the picture shows it in full screen.

#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"

#include <array>

namespace vb {
class CheckBox;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
} // namespace vb

class frmSynth : public vb::LessonForm {
public:
    frmSynth();

    // The fill colours of the three shapes, read by the full-screen view.
    vb::Color Color1 = 0;
    vb::Color Color2 = 0;
    vb::Color Color3 = 0;

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::Frame* fraType = nullptr;
    std::array<vb::OptionButton*, 2> optsynthese{};
    vb::Frame* fraVar = nullptr;
    std::array<vb::Label*, 3> lblLibelle{};
    std::array<vb::CheckBox*, 3> chkColor{};
    std::array<vb::Label*, 3> lblColor{};
    std::array<vb::ScrollBar*, 3> vsbColor{};
    vb::PictureBox* picX = nullptr;
    std::array<vb::Shape*, 3> shpColor{};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    void optsynthese_Click(int Index);
    void vsbColor_Change(int Index);
    void chkColor_Click(int Index);
    void picX_Click();

    bool additive() const;
    void setColour(int Index, vb::Color colour);
    void setLibelle(int Index, const QString& text, vb::Color back);
};
