#pragma once

// The flag picker "Drapeaux": the thirty flags of the objects lesson as picture
// buttons with their countries' names, in a small window that stays above the
// others. A click on a button shows that flag in the objects window and hides
// the picker, which stays loaded for its next showing.

#include "platform/forms/FrmFlottante.h"

#include <QWidget>

#include <array>

namespace vb {
class Frame;
class Label;
class OptionButton;
} // namespace vb

class frmFlag : public QWidget {
public:
    // Loads the picker at its first showing, selects the flag the objects
    // window shows, and shows it (modeless).
    static void showPicker();
    // Hides the picker when it is loaded.
    static void hidePicker();
    // The loaded picker, or nullptr.
    static frmFlag* instance();

    vb::Frame* fraCadre = nullptr;
    std::array<vb::OptionButton*, 30> optFlag{};
    vb::Label* lblTitre = nullptr;

private:
    explicit frmFlag(QWidget* parent);
    void Form_Load();
    void optFlag_Click(int Index);
    void selectShownFlag();

    FrmFlottante m_flottante;
};
