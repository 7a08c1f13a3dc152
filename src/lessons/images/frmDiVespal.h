#pragma once

// The dichromat window: the picture as a protanope (no red-sensitive cones)
// and as a deuteranope (no green-sensitive cones) sees it, both computed in
// one pass, one shown as two option buttons choose.

#include "lessons/images/frmCadreImage.h"

class frmDiVespal : public frmCadreImage {
public:
    frmDiVespal();

    // 0 protanopia, 1 deuteranopia (selected at opening).
    std::array<vb::OptionButton*, 2> optDichroma{};
    vb::Label* lblFile = nullptr;

    vb::PictureBox* picOriginal() const { return picWorking; }
    // 0 the protanope version, 1 the deuteranope version.
    vb::PictureBox* picImage(int index) const { return picResults[std::size_t(index)]; }

    void optDichroma_Click(int index);

protected:
    bool negativePass() override { return true; } // no negative here
    bool resultPasses() override { return SimulationDichromatisme(); }
    void display() override;
    vb::PictureBox* copySource(int) override { return nullptr; }
    void loadFailed(const CadreImage::PictureLoad&) override;
    void loadCancelled() override;
    void layoutExtras() override;
    void showBlank() override;

private:
    bool SimulationDichromatisme();
    // Hides both versions and shows the one of the selected option.
    void displayStep();

    std::array<QImage, 2> m_versions;
};
