#pragma once

// The television window: a test card; the colour under the mouse is shown in
// a swatch and as the magnified phosphor stripes of a screen behind its mask,
// with a scroll bar for the size of one phosphor triad.

#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/forms/LessonForm.h"

class frmTV : public vb::LessonForm {
public:
    frmTV();

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::PictureBox* picMire = nullptr;
    vb::Label* lblViewColor = nullptr;
    vb::PictureBox* picColor = nullptr;
    vb::Label* lblLumiSize = nullptr;
    vb::ScrollBar* hscMotif = nullptr;
    vb::PictureBox* picScreen = nullptr;

    // The test card at full size (the hidden source picture).
    const QImage& picSource() const { return m_card; }
    // The observed colour's bytes.
    int observedRed() const { return m_red; }
    int observedGreen() const { return m_green; }
    int observedBlue() const { return m_blue; }

    void hscMotif_Change();
    void hscMotif_Scroll();
    void picmire_MouseMove(int Button, int Shift, double X, double Y);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void drawScreen();

    QImage m_card;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};
