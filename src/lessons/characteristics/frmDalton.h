#pragma once

#include "platform/forms/LessonForm.h"

#include <QImage>
#include <QList>

namespace vb {
class CommandButton;
class Frame;
class ImageControl;
class Label;
} // namespace vb

// The colour-vision test: one of sixteen plates drawn at random, the question,
// and on request what normal and colour-deficient viewers read on it.
class frmDalton : public vb::LessonForm {
    Q_OBJECT

public:
    frmDalton();
    ~frmDalton() override;

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::Label* Label3;
    vb::ImageControl* imgIshi;
    vb::CommandButton* cmdReponse;
    vb::Label* lblReponse;
    vb::CommandButton* cmdNext;

    // The plates in order, numbered 1 to 16.
    QList<QImage> imlIshi;
    // The number of the plate shown.
    int PlancheCourante = 1;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdNext_Click();
    void cmdReponse_Click();
    void drawPlate();
};
