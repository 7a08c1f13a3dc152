#pragma once

#include "platform/forms/LessonForm.h"

namespace vb {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class Shape;
} // namespace vb

// The contrast lesson: simultaneous contrast (one green on a yellow and on a
// blue square) and successive contrast (the after-image of a red disc), each
// with its question and the answer on request.
class frmContraste : public vb::LessonForm {
    Q_OBJECT

public:
    frmContraste();
    ~frmContraste() override;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::Frame* fraContraste;
    vb::OptionButton* optContSimul;
    vb::OptionButton* optContSucces;
    vb::Label* lblCont;
    vb::Shape* shpRectGau;
    vb::Shape* shpRectDroite;
    vb::Shape* shpCirGau;
    vb::Shape* shpCirDroite;
    vb::CommandButton* cmdReponse;
    vb::Label* lblReponse;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void optContSimul_Click();
    void optContSucces_Click();
    void cmdReponse_Click();
};
