#pragma once

// The lesson window "Absorbance de solutions colorées": the absorption spectra
// of twelve coloured solutions, optionally over the visible spectrum, and a
// simplified spectrophotometer at a chosen wavelength.

#include "lessons/solutions/AbsorbanceDrawing.h"
#include "platform/forms/LessonForm.h"

#include <array>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class LineControl;
class OptionButton;
class PictureBox;
class Slider;
} // namespace vb

class frmAbsorbance : public vb::LessonForm {
public:
    frmAbsorbance();

    // The drawing routines, reading this window's controls.
    void DessinAxesAbsorbance();
    void DessinSpectresAbsorption();
    void DessinSpectrophotometre();

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::PictureBox* picAbsorb = nullptr;
    vb::LineControl* linCursor = nullptr;
    vb::PictureBox* picMontage = nullptr;
    vb::Frame* fraUnit = nullptr;
    std::array<vb::OptionButton*, 2> optUnit{};
    vb::Frame* fraAffichage = nullptr;
    vb::Frame* fraIllum = nullptr;
    std::array<vb::CheckBox*, 12> chkSolCol{};
    vb::Frame* fraColor = nullptr;
    std::array<vb::OptionButton*, 2> optColor{};
    std::array<vb::CheckBox*, 3> chkOption{};
    std::array<vb::OptionButton*, 2> optFond{};
    vb::CommandButton* cmdCopy = nullptr;
    vb::Slider* sldOrdoMax = nullptr;
    vb::Slider* sldLambda = nullptr;
    std::array<vb::Label*, 2> lblLambda{};
    vb::PictureBox* picCopy = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void chkSolCol_Click(int Index);
    void chkOption_Click(int Index);
    void optColor_Click(int Index);
    void optFond_Click(int Index);
    void optUnit_Click(int Index);
    void sldOrdoMax_Change();
    void sldOrdoMax_Click();
    void sldOrdoMax_Scroll();
    void sldLambda_Scroll();
    void cmdCopy_Click();

    Absorbance::AbsorbanceView view() const;
    void axesAndSpectra();
    void placeGraph();
    void connectHandlers();

    bool m_laidOut = false; // no drawing before the first layout gives the surfaces a size
    int m_drawnOrdoMax = 0; // sldOrdoMax's value at the last drawing of the graph
};
