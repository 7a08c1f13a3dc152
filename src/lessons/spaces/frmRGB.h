#pragma once

#include "lessons/spaces/MaxwellRGB.h"
#include "platform/forms/LessonForm.h"

#include <QImage>

#include <array>

namespace vb {
class CheckBox;
class Frame;
class Label;
class OptionButton;
class PictureBox;
} // namespace vb

// The Maxwell triangle lesson: the trichromatic coordinates of the point under
// the mouse, on an equilateral or a right-angled triangle with its iso-lines.
class frmRGB : public vb::LessonForm {
public:
    frmRGB();

    // Corner variables in the drawing units of picRGB.
    double Size = 0;
    double Offset = 0;
    double iR = 0, jR = 0, iG = 0, jG = 0, iB = 0, jB = 0;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void chkLine_Click(int Index);
    void optTriangle_Click(int Index);
    void picRGB_MouseMove(int Button, int Shift, double X, double Y);
    void Form_MouseMove();
    void hideSwatch();
    void placeCorners(bool equilateral);
    void drawTriangle();
    MaxwellRGB::Corners corners() const;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* picRGB;
    vb::Frame* Frame1;
    std::array<vb::OptionButton*, 2> optTriangle{};
    vb::Frame* Frame2;
    std::array<vb::CheckBox*, 3> chkLine{};
    vb::Frame* fraCoord;
    vb::Label* lblTexte;
    vb::Label* Label1;
    vb::PictureBox* picColor;
    vb::Label* lblCoord;
    QImage picRGBEqui;
    QImage picRGBRect;
};
