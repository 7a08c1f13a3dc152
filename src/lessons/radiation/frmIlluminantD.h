#pragma once

// "Répartition spectrale relative des illuminants D": a CIE daylight illuminant
// at a correlated colour temperature chosen on a vertical slider (4000 K to
// 25000 K) or with the presets D50 to D75, beside a black body of the same
// temperature; curves can be frozen for comparison and the graph copied.

#include "lessons/radiation/IlluminantD_Graph.h"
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

class frmIlluminantD : public vb::LessonForm {
public:
    frmIlluminantD();
    ~frmIlluminantD() override;

    vb::PictureBox& picDSRP() { return *m_picDSRP; }
    vb::Surface& picHidden() { return m_picHidden; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    Rayonnement_et_sources::IlluminantDView view();
    void writeTemperatureCaption();
    void drawAxes();
    void drawCurve();
    void repaintAndDraw();

    void sldTemperature_Scroll();
    void sldTemperature_Change();
    void optD65_Click(int Index);
    void cmdFiger_Click();
    void redrawAll();
    void cmdCopy_Click();

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* m_picDSRP;
    vb::Frame* fraUnit;
    std::array<vb::OptionButton*, 2> optUnit{};
    vb::CommandButton* cmdFiger;
    vb::CommandButton* cmdRAZ;
    vb::Frame* fraAffichage;
    std::array<vb::CheckBox*, 3> chkOption{};
    vb::Frame* fraD65;
    std::array<vb::OptionButton*, 4> optD65{};
    vb::Frame* fraColor;
    std::array<vb::OptionButton*, 2> optColor{};
    vb::CommandButton* cmdCopy;
    vb::Slider* sldTemperature;
    vb::Label* lblTemperature;
    vb::Label* lblValT;
    vb::Surface m_picHidden;
    vb::Surface m_picCopy;
};
