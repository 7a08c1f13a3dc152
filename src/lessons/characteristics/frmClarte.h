#pragma once

#include "colour/RGBHSV.h"
#include "colour/RVB.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"

#include <array>

namespace vb {
class CommandButton;
class Frame;
class Label;
class PictureBox;
class ScrollBar;
} // namespace vb

// The lightness lesson: one colour shown as a disc whose HSV value follows a
// scroll bar from 0 to 100 percent while its hue and saturation stay fixed.
class frmClarte : public vb::LessonForm {
    Q_OBJECT

public:
    frmClarte();
    ~frmClarte() override;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* picCircle;
    vb::Frame* fraPalette;
    vb::CommandButton* cmdPalette;
    vb::Frame* fraVarClarte;
    vb::Label* lblN;
    vb::ScrollBar* vsbClarte;

    // The colour: hue and saturation change only when a new colour comes in.
    const RGBHSV& colour() const { return m_couleur; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void vsbClarte_Change();
    void vsbClarte_Scroll();
    void cmdPalette_Click();
    void drawForBar();
    void drawDisc(vb::Color colour);

    RGBHSV m_couleur;
    RVB m_rvb;
    std::array<vb::Color, 16> m_customColours{};
};
