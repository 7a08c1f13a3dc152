#pragma once

#include "lessons/spaces/CIEVespal.h"
#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <QImage>

#include <array>

class QTabWidget;

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
} // namespace vb

// The chromaticity-diagrams lesson: the colour-matching functions of the two
// CIE observers and the CIE 1931, 1960 and 1976 diagrams, with grids and
// wavelength marks switched by check boxes, each copied to the clipboard.
class frmCIE : public vb::LessonForm {
public:
    frmCIE();

    // The four working copies, in the order 1931, 1964, 1976 2-degree,
    // 1976 10-degree.
    enum Pair { CIE2deg1931 = 0, CIE10deg1964 = 1, CIE2deg1976 = 2, CIE10deg1976 = 3 };

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void chkGrid_Click(int Index);
    void chkWave_Click(int Index);
    void optChampVisuel_Click(int Index);
    void cmdCopy_Click(int Index);
    void restoreWorkingCopies();
    void fillWorkingCopy(int pair);
    void drawAll();

    vb::Label* lblTitre;
    QTabWidget* stbCIE;
    vb::PictureBox* picCMF;
    std::array<vb::PictureBox*, 4> working{}; // index 1 of each pair
    std::array<QImage, 4> stored;             // index 0 of each pair
    std::array<vb::CommandButton*, 4> cmdCopy{};
    std::array<vb::Frame*, 4> fraOption{};
    std::array<vb::CheckBox*, 4> chkGrid{};
    std::array<vb::CheckBox*, 4> chkWave{}; // 1 to 3
    std::array<vb::Frame*, 4> fraObserver{};
    std::array<vb::OptionButton*, 8> optChampVisuel{};
    vb::Surface m_picHidden;
};
