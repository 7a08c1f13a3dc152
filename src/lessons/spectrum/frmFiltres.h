#pragma once

#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <array>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
} // namespace vb

// The coloured-filters lesson: the spectrum from 380 to 780 nm as a red,
// green, blue, magenta, cyan or yellow filter transmits it, or unfiltered.
class frmFiltres : public vb::LessonForm {
    Q_OBJECT

public:
    frmFiltres();
    ~frmFiltres() override;

    vb::Label* lblTitre;
    vb::PictureBox* picSpectre;
    vb::Surface picCopy;         // hidden: the clipboard copy is composed in it
    vb::CheckBox* chkFraunhofer; // hidden and never ticked: the strip has no Fraunhofer lines
    vb::Frame* fraCadre;
    std::array<vb::OptionButton*, 7> optLum{};
    vb::CommandButton* cmdCopy;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void redraw(int Index);
    void cmdCopy_Click();
    void optLum_Click(int Index);
};
