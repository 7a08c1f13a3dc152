#pragma once

#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <array>

class QTabWidget;

namespace vb {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class LineControl;
class OptionButton;
class PictureBox;
class ScrollBar;
class TextBox;
} // namespace vb

// The spectrum lesson: a strip of the visible spectrum between two chosen
// wavelengths (continuous, emission lines or absorption lines of an element,
// optionally with the Fraunhofer lines), its wavelength and frequency scales,
// the read-out of the colour under the pointer and the colour box on a click.
class frmSpectre : public vb::LessonForm {
    Q_OBJECT

public:
    frmSpectre();
    ~frmSpectre() override;

    double WLMin = 380; // nm, the strip's left edge, taken from txtLowWave at every redraw
    double WLMax = 780; // nm, its right edge, from txtHighWave
    double WL_Sel = 0;  // nm, the wavelength last clicked on the strip

    // Controls, named as the lesson names them.
    vb::Label* lblTitre;
    vb::Label* lblFrequence;
    vb::PictureBox* picSpectre;
    vb::Label* lblWave;
    vb::ScrollBar* vscLowWave;
    vb::ScrollBar* vscHighWave;
    vb::TextBox* txtLowWave;
    vb::TextBox* txtHighWave;
    vb::TextBox* txtLowFrq;
    vb::TextBox* txtHighFrq;
    vb::Surface picCopy; // hidden: the clipboard copy is composed in it
    QTabWidget* sstSpectre;
    // Tab "Spectre"
    std::array<vb::OptionButton*, 3> optSpectre{};
    vb::CheckBox* chkFraunhofer;
    vb::LineControl* Line1;
    vb::Label* Label7;
    vb::ComboBox* cmbElement;
    vb::CommandButton* cmdCopy;
    // Tab "Affichage"
    vb::Label* Label1;
    vb::CheckBox* chkWave;
    vb::TextBox* txtWave;
    vb::Label* Label3;
    vb::ScrollBar* hscWave;
    vb::Label* Label2;
    vb::CheckBox* chkFrq;
    vb::TextBox* txtFrq;
    vb::Label* Label4;
    vb::ScrollBar* hscFrq;
    vb::CommandButton* cmdRaz;
    // Tab "Couleur"
    vb::PictureBox* picPixel;
    std::array<vb::LineControl*, 2> linColor{};
    vb::Label* lblFrq;
    vb::Label* lblWaveLength;
    vb::Label* lblRGB;
    vb::Label* lblInfo;

    // The swatch of the read-out shows `picture` stretched over it (the colour
    // box writes back the swatch it saved).
    void showSwatch(const QImage& picture);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void connectHandlers();
    void layOut();
    int selectedMode() const;
    void redraw(int mode);

    void chkFraunhofer_Click();
    void chkFrq_Click();
    void chkWave_Click();
    void cmbElement_Click();
    void cmdCopy_Click();
    void cmdRaz_Click();
    void hscFrq_Change();
    void hscWave_Change();
    void optSpectre_Click(int Index);
    void picSpectre_MouseDown(int Button, int Shift, double X, double Y);
    void picSpectre_MouseMove(int Button, int Shift, double X, double Y);
    void txtHighWave_Change();
    void txtLowWave_Change();
    void vscHighWave_Change();
    void vscLowWave_Change();

    bool m_pushing = false; // one wavelength bar is moving the other
};
