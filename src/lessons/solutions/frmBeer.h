#pragma once

// The lesson window "Loi de Beer-Lambert": the spectra of one solution at six
// concentrations for a chosen cell thickness, and its absorbance at a chosen
// wavelength against the concentration with the least-squares line.

#include "lessons/solutions/BeerLambertDrawing.h"
#include "platform/forms/LessonForm.h"

#include <array>

namespace vb {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class LineControl;
class OptionButton;
class PictureBox;
class Slider;
} // namespace vb

class frmBeer : public vb::LessonForm {
public:
    frmBeer();

    // The drawing routines, reading this window's controls.
    void DessinAxesSpectreBeer();
    void DessinSpectresBeer();
    void DessinLoiBeer();
    void PlaceGraphesBeer();

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::Frame* fraEpCuve = nullptr;
    vb::ComboBox* cboEpCuve = nullptr;
    vb::Frame* fraAffichage = nullptr;
    std::array<vb::CheckBox*, 6> chkConcentration{};
    std::array<vb::OptionButton*, 2> optUnit{};
    std::array<vb::OptionButton*, 2> optColor{};
    std::array<vb::CheckBox*, 3> chkOption{};
    std::array<vb::OptionButton*, 3> optCourbe{};
    std::array<vb::CommandButton*, 2> cmdCopy{};
    vb::Label* lblLambdaPic = nullptr;
    vb::PictureBox* picHSV = nullptr;
    vb::Slider* sldLambdaPic = nullptr;
    std::array<vb::OptionButton*, 2> optFond{};
    vb::Slider* sldOrdoMax = nullptr;
    vb::PictureBox* picAbsorbance = nullptr;
    vb::LineControl* linCurseur = nullptr;
    vb::PictureBox* picBeer = nullptr;
    vb::PictureBox* picCopy = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void cboEpCuve_Click();
    void optFond_Click(int Index);
    void optCourbe_Click(int Index);
    void sldOrdoMax_Change();
    void sldOrdoMax_Scroll();
    void sldLambdaPic_Change();
    void cmdCopy_Click(int Index);

    Beer_Lambert::BeerView view();
    int selectedCourbe() const;
    void redrawAll();
    void redrawSpectra();
    // The cursor on the spectra graph at the selected wavelength, and its caption.
    void placeCursor();
    void writeLambdaCaption();
    void connectHandlers();

    bool m_laidOut = false; // no drawing before the first layout gives the surfaces a size
};
