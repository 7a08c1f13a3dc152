#pragma once

#include "colour/RGBHSV.h"
#include "colour/Rotator.h"
#include "lessons/spaces/ColorConverter.h"
#include "lessons/spaces/ColourNames.h"
#include "platform/forms/LessonForm.h"
#include "platform/services/Services.h"

#include <array>
#include <cstdint>

class QTabWidget;

namespace vb {
class Frame;
class Label;
class OptionButton;
class PictureBox;
class Shape;
class Slider;
} // namespace vb

// The RGB-HSV conversion lesson: three RGB sliders and three HSV sliders kept
// in step, gradient bars under each, the hue-saturation square with a marker,
// the swatch, the hexadecimal value and the colour's French and English names.
class frmRGBHSV : public vb::LessonForm {
public:
    frmRGBHSV();

    // The current colour, both sides.
    RGBHSV hsvTest;

    // 1: RGB -> HSV, 2: HSV -> RGB, then every display is refreshed.
    void Update(int Direction);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void ReadHSVSliders();
    void ReadRGBSliders();
    void UpdateLabels();
    void DessinBarres();
    void sliRGB_Scroll(int Index);
    void sliHSV_Scroll(int Index);
    void sliHSV_Change(int Index);
    void optEchelle_Click(int Index);
    void setMarkerOutline();
    void paintSquare();

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    QTabWidget* sstRGBHSV;
    vb::Frame* fraHSV;
    vb::Frame* fraRGB;
    vb::Frame* fraGraph;
    vb::PictureBox* picOrdonnee;
    vb::PictureBox* picCarre;
    vb::Shape* shpCircle;
    vb::PictureBox* picAbscisse;
    vb::Frame* fraEchelle;
    std::array<vb::OptionButton*, 2> optEchelle{};
    vb::Frame* fraHex;
    vb::PictureBox* picColor;
    vb::Label* lblColor;
    vb::Label* lblNameColor;
    std::array<vb::Label*, 6> Label2{};
    std::array<vb::Label*, 3> lblHSV{};
    std::array<vb::Label*, 3> lblRGB{};
    std::array<vb::PictureBox*, 3> picHSV{};
    std::array<vb::PictureBox*, 3> picRGB{};
    std::array<vb::Slider*, 3> sliHSV{};
    std::array<vb::Slider*, 3> sliRGB{};
    std::array<vb::Label*, 12> lblVal{};

    ColorConverter m_converter;
    // The colour-name files, read at the first look-up and again only once
    // one has changed on disk.
    ColourNames::NameFiles m_names{vb::programFolder()};
    Rotator m_axisWriter;
    std::int32_t m_cellSize = 8;
};
