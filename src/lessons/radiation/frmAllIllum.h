#pragma once

// "Profils spectraux de certains illuminants": the relative spectral power of
// the CIE illuminants A, C, F1 to F12 and D65 side by side, with an ordinate
// maximum chosen on a vertical slider, the visible spectrum under the curves,
// their names, and a copy of the graph.

#include "lessons/radiation/Illuminants_Graph.h"
#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <array>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class Slider;
} // namespace vb

class frmAllIllum : public vb::LessonForm {
public:
    frmAllIllum();
    ~frmAllIllum() override;

    vb::PictureBox& picIllum() { return *m_picIllum; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    Rayonnement_et_sources::IlluminantsView view();
    void drawAll();
    void snapSlider();
    void optFond_Click(int Index);
    void chkOption_Click();
    void cmdCopy_Click();

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* m_picIllum;
    vb::Slider* sldOrdoMax;
    vb::CommandButton* cmdCopy;
    vb::Frame* fraUnit;
    std::array<vb::OptionButton*, 2> optUnit{};
    vb::Frame* fraAffichage;
    vb::Frame* fraIllum;
    std::array<vb::CheckBox*, Rayonnement_et_sources::kIlluminantCount> chkIllum{};
    vb::Frame* fraColor;
    std::array<vb::OptionButton*, 2> optColor{};
    std::array<vb::CheckBox*, 2> chkOption{};
    std::array<vb::OptionButton*, 2> optFond{};
    vb::Surface m_picHidden;
    vb::Surface m_picCopy;
    bool m_laidOut = false;
};
