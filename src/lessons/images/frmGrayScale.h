#pragma once

// The grey-scale window: the picture (or its negative) in four grey versions,
// the weighted mix of its channels and the grey of each channel alone, chosen
// with four option buttons.

#include "lessons/images/frmCadreImage.h"

class frmGrayScale : public frmCadreImage {
public:
    frmGrayScale();

    // "Gris (77,150,28)", "à partir du rouge", "à partir du vert", "à partir du bleu".
    std::array<vb::OptionButton*, 4> optGray{};

    vb::PictureBox* picDesti() const { return picWorking; }
    // 0 to 3: the grey versions; 4: the scratch picture of the negative.
    vb::PictureBox* picGray(int index) const
    {
        return index == 4 ? picScratch : picResults[std::size_t(index)];
    }

    void optGray_Click(int index);
    void AfficheGris(int index);
    // The selected option's index.
    int selectedGray() const;

protected:
    bool resultPasses() override { return CalculGris(); }
    void display() override { AfficheGris(selectedGray()); }
    vb::PictureBox* copySource(int) override { return nullptr; }

private:
    bool CalculGris();

    std::array<QImage, 4> m_grays;
};
