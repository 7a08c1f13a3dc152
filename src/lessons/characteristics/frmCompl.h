#pragma once

// The lesson window "Couleur complémentaire": an exercise where the left disc
// gets a random colour and the user sets the right disc, with three percentage
// bars, to its complement; the lens where the discs overlap shows their
// mixture, and a message congratulates the user when every pair of
// percentages adds up to 100.

#include "platform/forms/LessonForm.h"

#include <array>

namespace vb {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
} // namespace vb

class frmCompl : public vb::LessonForm {
public:
    frmCompl();

    // Rewrites the left percentages and redraws the picture.
    void DessinComplementaires(const std::array<int, 3>& left, const std::array<int, 3>& right);

    // The components of the discs (0 to 255), red, green, blue.
    const std::array<int, 3>& leftComponents() const { return m_left; }
    const std::array<int, 3>& rightComponents() const { return m_right; }

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;
    vb::Label* lblConsigne = nullptr;
    vb::Frame* fraDiscLeft = nullptr;
    std::array<vb::ScrollBar*, 3> vsbGauche{};
    std::array<vb::Label*, 3> lblNomGauche{}; // Label6, Label5, Label7
    std::array<vb::Label*, 3> lblGauche{};
    vb::Frame* fraDiscRight = nullptr;
    std::array<vb::ScrollBar*, 3> vsbDroite{};
    std::array<vb::Label*, 3> lblNomDroite{}; // lblRed, lblGreen, lblBlue
    std::array<vb::Label*, 3> lblDroite{};
    vb::PictureBox* picX = nullptr;
    vb::Frame* fraSynthese = nullptr;
    std::array<vb::OptionButton*, 2> optsynthese{};
    vb::CommandButton* cmdCompl = nullptr;
    vb::CommandButton* cmdSolution = nullptr;
    vb::Label* lblBravo = nullptr;
    vb::Label* lblInfo = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    void cmdCompl_Click();
    void cmdSolution_Click();
    void optsynthese_Click(int Index);
    void vsbDroite_Change(int Index);
    void vsbDroite_Scroll(int Index);
    void vsbGauche_Change(int Index);

    void newLeftColour();
    void redraw() { DessinComplementaires(m_left, m_right); }
    void rightFromBar(int Index);

    std::array<int, 3> m_left{};
    std::array<int, 3> m_right{};
    std::array<int, 3> m_solution{};
    bool m_laidOut = false; // nothing is drawn before the first layout sizes the picture
};
