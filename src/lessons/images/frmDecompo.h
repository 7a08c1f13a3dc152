#pragma once

// The RGB components window: the picture (or its negative) split into its red,
// green and blue components and their combinations, chosen by three boxes.

#include "lessons/images/frmCadreImage.h"

class frmDecompo : public frmCadreImage {
public:
    frmDecompo();

    std::array<vb::CheckBox*, 3> chkComposante{};

    // The frame's roles under this window's names.
    vb::PictureBox* picOriginal() const { return picWorking; }
    // 0 to 6: the component pictures; 7: the scratch picture of the negative.
    vb::PictureBox* picImage(int index) const
    {
        return index == 7 ? picScratch : picResults[std::size_t(index)];
    }

    void chkComposante_Click(int index);
    void AfficheComposantesRVB();

protected:
    bool resultPasses() override { return CalculComposantesRVB(); }
    void display() override { AfficheComposantesRVB(); }
    vb::PictureBox* copySource(int index) override;

private:
    bool CalculComposantesRVB();
    int shownIndex() const;

    std::array<QImage, 7> m_components;
};
