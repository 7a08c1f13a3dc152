#pragma once

#include "lessons/spaces/ColorConverter.h"
#include "platform/forms/LessonForm.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vb {
class Frame;
class Label;
class OptionButton;
class PictureBox;
class TextBox;
} // namespace vb

// The HSV picker: a strip shows one parameter (hue, saturation or value) over
// its range, a plane painted in cells the two others; clicking or dragging on
// either picks the colour, shown as a swatch and as HSV and RGB values.
class frmHSV : public vb::LessonForm {
public:
    frmHSV();
    ~frmHSV() override;

    std::int32_t currentHue() const { return CurrentHue; }
    std::int32_t currentSaturation() const { return CurrentSaturation; }
    std::int32_t currentValue() const { return CurrentValue; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void optQuality_Click(int Index);
    void optGrType_Click(int Index);
    void pctGraph_MouseDown(int Button, int Shift, double X, double Y);
    void pctGraph_MouseMove(int Button, int Shift, double X, double Y);
    void pctGraph_MouseUp(int Button, int Shift, double X, double Y);
    void pctSelector_MouseDown(int Button, int Shift, double X, double Y);
    void pctSelector_MouseMove(int Button, int Shift, double X, double Y);
    void pctSelector_MouseUp(int Button, int Shift, double X, double Y);

    void DrawSelector();
    void SelectorMouse(double X);
    void DrawSelectorMarker();
    void DrawGraph();
    void GraphMouse(double X, double Y);
    void DrawGraphMarker();
    void SetAxisLabels();
    void ShowColor();
    void SetReady(bool ready);

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* pctColor;
    vb::TextBox* txtColors;
    vb::Frame* fraSel;
    std::array<vb::OptionButton*, 3> optGrType{};
    vb::PictureBox* pctSelector;
    vb::Frame* fraQuality;
    std::array<vb::OptionButton*, 3> optQuality{};
    vb::PictureBox* pctGraph;
    vb::Label* lblXAxis;
    vb::Label* lblYAxis;

    std::int32_t GraphType = 0;
    std::int32_t CurrentHue = 0;
    std::int32_t CurrentSaturation = 0;
    std::int32_t CurrentValue = 0;
    std::int32_t CellSize = 8;
    std::unique_ptr<ColorConverter> Converter;
    bool m_busy = false; // the hourglass is up
};
