#pragma once

#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"

#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <array>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class LineControl;
class OptionButton;
class PictureBox;
class ScrollBar;
class Slider;
class Timer;
} // namespace vb

// The dispersion lesson: white or monochromatic light through a glass prism of
// any apex angle and index, or through a grating of slits, with the angle of
// incidence swept back and forth on a timer when "Auto" is down.
class frmPrisme : public vb::LessonForm {
    Q_OBJECT

public:
    frmPrisme();
    ~frmPrisme() override;

    // Controls, named as the lesson names them.
    vb::Label* lblTitre;
    vb::Label* lblAngI;
    vb::Label* lblAngI_Value;
    vb::ScrollBar* vscAngI;
    vb::CheckBox* chkAuto;
    vb::Timer* tmrAuto;
    vb::PictureBox* picPrisme;
    vb::Surface picCopy; // hidden: the clipboard copy is composed in it

    vb::Frame* fraLumiere;
    std::array<vb::OptionButton*, 2> optLumiere{};
    vb::Slider* sldLambda;
    vb::Label* lblLambda;

    vb::Frame* fraDispersion;
    std::array<vb::OptionButton*, 2> optDispersion{};

    vb::Frame* fraAngA;
    vb::Slider* sldAngA;
    vb::Label* lblAngA;

    vb::Frame* fraN;
    vb::Slider* sldN;
    vb::Label* lblN;

    vb::Frame* fraReseau;
    vb::Label* Label1;
    vb::Slider* sldPas;
    vb::LineControl* Line2;

    vb::Frame* fraOption;
    std::array<vb::CheckBox*, 4> chkOption{};
    vb::Frame* fraSpectre;
    std::array<vb::OptionButton*, 2> optSpectre{};
    vb::LineControl* Line1;

    std::array<vb::CommandButton*, 2> cmdCopy{};

    // The direction, +1 or -1, in which the timer moves the angle of incidence.
    int SensAuto = 1;

    // Shows the frames of the chosen device (prism or grating) and hides the others.
    void AfficheCadres();
    void DessinPrisme();
    void DessinReseau();

    // What the drawings read of the controls.
    Decomposition_Prisme::PrismSettings prismSettings() const;
    Decomposition_Prisme::GratingSettings gratingSettings() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void buildControls();
    void buildRightColumn();
    void connectHandlers();
    void layOut();
    // The prism when it is chosen, the grating otherwise.
    void Redraw();
    // The picture's width over its height, 0 while it has no area.
    double ratio() const;

    void optDispersion_Click(int Index);
    void optLumiere_Click(int Index);
    void optSpectre_Click(int Index);
    void chkOption_Click(int Index);
    void sldAngA_Scroll();
    void sldN_Scroll();
    void sldLambda_Change();
    void sldPas_Click();
    void vscAngI_Change();
    void vscAngI_Scroll();
    void chkAuto_Click();
    void tmrAuto_Timer();
    void cmdCopy_Click(int Index);
};

// Registers the window with the form registry.
void registerDispersionWindow();
