#pragma once

#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"

#include <array>

namespace vb {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
} // namespace vb

// The saturation lesson: one primary at a time, chosen with a button, shown as
// a disc at the level of its scroll bar, desaturated towards black (on white)
// or towards white (on black).
class frmSaturation : public vb::LessonForm {
    Q_OBJECT

public:
    frmSaturation();
    ~frmSaturation() override;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* picCircle;
    vb::Frame* fraSat;
    std::array<vb::OptionButton*, 2> optSat{};
    vb::Frame* fraVarSat;
    vb::Label* Label2;
    vb::CommandButton* cmdRed;
    vb::CommandButton* cmdGreen;
    vb::CommandButton* cmdBlue;
    vb::Label* lblTxRed;
    vb::Label* lblTxGreen;
    vb::Label* lblTxBlue;
    vb::ScrollBar* vsbRed;
    vb::ScrollBar* vsbGreen;
    vb::ScrollBar* vsbBlue;

    // Clears the surface and draws the disc in (r, g, b).
    void DessinCircle(int r, int g, int b);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void choosePrimary(int primary);
    void barMoved(int primary);
    void optSat_Click(int Index);
    void drawLevel(int primary);
    bool towardsWhite() const;
    void drawDiscIn(vb::Color colour);
    // The active primary is the one whose scroll bar is enabled.
    void enablePrimary(int primary);

    std::array<vb::ScrollBar*, 3> m_bars{};
    std::array<vb::Label*, 3> m_labels{};
    std::array<vb::CommandButton*, 3> m_buttons{};
    // NiveauRouge, NiveauVert, NiveauBleu: the last level taken from each bar.
    std::array<int, 3> m_niveau{};
    int m_active = 0;
};
