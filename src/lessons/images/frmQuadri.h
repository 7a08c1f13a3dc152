#pragma once

// The four-colour window: the picture (or its negative) as four-colour
// printing makes it; four boxes choose the inks and the right slide shows the
// plate of exactly those inks.

#include "lessons/images/frmCadreImage.h"

class frmQuadri : public frmCadreImage {
public:
    frmQuadri();

    // Cyan, Magenta, Jaune, Noir.
    std::array<vb::CheckBox*, 4> chkCMJN{};

    vb::PictureBox* picDesti() const { return picWorking; }
    // 0 to 14: the plates; 15: the scratch picture of the negative.
    vb::PictureBox* picCMJN(int index) const
    {
        return index == 15 ? picScratch : picResults[std::size_t(index)];
    }

    void chkCMJN_Click(int index);
    void AfficheCMJN();

protected:
    bool resultPasses() override { return CalculCMJN(); }
    void display() override { AfficheCMJN(); }
    vb::PictureBox* copySource(int index) override;

private:
    bool CalculCMJN();
    int shownPlate() const;

    std::array<QImage, 15> m_plates;
};
