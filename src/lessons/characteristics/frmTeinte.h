#pragma once

#include "colour/RVB.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"

#include <array>
#include <memory>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class PictureBox;
class ScrollBar;
class Shape;
} // namespace vb

// The hue lesson: three scroll bars mix red, green and blue; a wheel shows the
// mix as a disc inside a ring with a dot where the mix lies between the six
// ticks of the primaries and secondaries, and a white bar shows how much white
// the mix holds.
class frmTeinte : public vb::LessonForm {
    Q_OBJECT

public:
    frmTeinte();
    ~frmTeinte() override;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* picCircle;
    vb::CommandButton* cmdRed;
    vb::CommandButton* cmdGreen;
    vb::CommandButton* cmdBlue;
    vb::CommandButton* cmdYellow;
    vb::CommandButton* cmdCyan;
    vb::CommandButton* cmdMagenta;
    vb::Frame* fraPalette;
    vb::CommandButton* cmdPalette;
    vb::CheckBox* chkViewButton;
    vb::Frame* fraColor;
    vb::Label* Label1;
    vb::Label* Label2;
    vb::Label* Label3;
    vb::Label* Label4;
    std::array<vb::Label*, 4> lblColor{};
    std::array<vb::ScrollBar*, 3> vsbColor{};
    vb::Shape* shpFondBlanc;
    vb::Shape* shpBlanc;

    // Redraws the wheel, places the colour buttons, refreshes lblColor(Index)
    // and draws the dot and the white bar.
    void DessinRoueTeinte(int Index);
    // Sizes the white bar, refreshes its label and draws the dot on the wheel.
    void DessinCurseurTeinte();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void vsbColor_Change(int Index);
    void vsbColor_Scroll(int Index);
    void setColourButton(int r, int g, int b, const char* red, const char* green, const char* blue);
    void cmdPalette_Click();
    void chkViewButton_Click();
    vb::CommandButton* buttonOf(int tick) const;

    std::array<vb::Color, 16> m_customColours{};
    std::unique_ptr<RVB> m_rvb;
    bool m_choosing = false; // the colour dialog is open
};
