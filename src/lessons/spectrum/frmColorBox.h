#pragma once

#include "platform/surface/Surface.h"

#include <QDialog>

class frmSpectre;

namespace vb {
class CommandButton;
class ImageControl;
class Label;
class ScrollBar;
class TextBox;
} // namespace vb

// "Enregistrer la couleur": the modal box the spectrum window opens on a click
// of its strip. It shows the swatch of the clicked wavelength with its RGB
// values, the wavelength and the frequency each with a spinner, saves the
// swatch as a BMP file named after both, and then writes what it saved back
// into the spectrum window's read-out.
class frmColorBox : public QDialog {
    Q_OBJECT

public:
    explicit frmColorBox(frmSpectre& spectre);
    ~frmColorBox() override;

    vb::ImageControl* imgPixel;
    vb::Surface picPixel; // hidden: its back colour is the swatch's colour
    vb::Label* lblRGB;
    vb::Label* Label1;
    vb::TextBox* txtWave;
    vb::ScrollBar* vscWave;
    vb::Label* Label2;
    vb::TextBox* txtFrq;
    vb::ScrollBar* vscFrq;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

private:
    void Form_Load();
    void cmdCancel_Click();
    void cmdOK_Click();
    void vscFrq_Change();
    void vscWave_Change();

    frmSpectre& m_spectre;
    // Set while one spinner brings the other up to date, so that the other's
    // handler does not answer back (the two roundings need not agree).
    bool m_following = false;
};
