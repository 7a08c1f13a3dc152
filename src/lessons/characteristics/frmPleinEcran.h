#pragma once

// The synthesis picture in large, on a borderless window over the whole work
// area that stays above every other window: it copies the colours, the mode
// and the shown primaries of the synthesis window when it opens, and any click
// closes it.

#include "platform/forms/FrmFlottante.h"

#include <QWidget>

#include <array>

class frmSynth;

namespace vb {
class PictureBox;
class Shape;
} // namespace vb

class frmPleinEcran : public QWidget {
public:
    // Builds the view from `synth` and shows it, modal: the synthesis window
    // takes no input until it closes. Returns the view (deleted on close).
    static frmPleinEcran* showFor(frmSynth* synth);

    vb::PictureBox* picX = nullptr;
    std::array<vb::Shape*, 3> shpColor{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit frmPleinEcran(QWidget* parent);
    void Form_Load(const frmSynth& synth);

    FrmFlottante m_flottante;
    bool m_pressed = false;
};
