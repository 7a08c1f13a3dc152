#pragma once

// "Profil spectral du Soleil": the measured solar spectral irradiance at sea
// level or outside the atmosphere, with the colours of the visible spectrum
// under it and a black body from 3000 K to 8000 K for comparison.

#include "lessons/radiation/Sun_Spectral_Graph.h"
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

class frmSunSpectrum : public vb::LessonForm {
public:
    frmSunSpectrum();
    ~frmSunSpectrum() override;

    vb::PictureBox& picSunSpectrum() { return *m_picSunSpectrum; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    Sun_Spectral::SunView view();
    void fullDrawing();
    void repaint();
    void writeTemperatureCaption();
    void sldTemperature_Scroll();
    void cmdCopy_Click();

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* m_picSunSpectrum;
    vb::Frame* fraUnit;
    std::array<vb::OptionButton*, 2> optUnit{};
    vb::CommandButton* cmdCopy;
    vb::Frame* fraAffichage;
    std::array<vb::OptionButton*, 2> optIrradiance{};
    std::array<vb::CheckBox*, 3> chkOption{};
    vb::Label* lblValT;
    vb::Slider* sldTemperature;
    vb::Surface m_picHidden;
    vb::Surface m_picCopy;
};
