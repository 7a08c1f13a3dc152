#pragma once

// The lesson window "Couleur des objets": a national flag seen as a coloured
// object under a light of any mixture of red, green and blue. The light is a
// rectangle laid over the flag with the mask pen, so each pixel of the flag
// keeps only the bits it shares with the light. A click on the flag opens the
// flag picker.

#include "platform/forms/LessonForm.h"

#include <array>
#include <cstdint>

namespace vb {
class Frame;
class ImageControl;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
} // namespace vb

class frmObjetColor : public vb::LessonForm {
public:
    frmObjetColor();

    // The index (0 to 29) of the flag shown.
    std::int16_t NbFlag = 8;

    // Loads flag `Index` into the picture and fits it, with the light over it.
    void loadFlag(int Index);

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::ImageControl* imgFlag = nullptr;
    vb::Shape* shpFiltre = nullptr;
    vb::Frame* fraLum = nullptr;
    std::array<vb::OptionButton*, 8> optLum{};
    vb::Frame* fraColor = nullptr;
    std::array<vb::Label*, 3> lblNom{}; // Label2, Label3, Label4
    std::array<vb::Label*, 3> lblColor{};
    std::array<vb::ScrollBar*, 3> vsbColor{};
    vb::PictureBox* picHidden = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    void imgFlag_Click();
    void optLum_Click(int Index);
    void vsbColor_Change(int Index);
    void fitFlag();
};

namespace Flag {
// Loads flag `Index` into the single objects window (when it is open). The
// callers set NbFlag.
void ChargeDrapeau(int Index);
} // namespace Flag
