#pragma once

// What the black-body and incandescent-lamp windows share: the same controls
// at the same places, the same graph (drawn by the black-body graph routines)
// and the same handlers. Each window supplies its texts, its temperature range
// and ordinate maximum, and the few steps where the two differ.

#include "lessons/radiation/Rayonnement_et_sources_Graph.h"
#include "platform/forms/LessonForm.h"
#include "platform/surface/Surface.h"

#include <array>
#include <cstdint>

namespace vb {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class Slider;
} // namespace vb

class BlackBodyFormBase : public vb::LessonForm, public Rayonnement_et_sources::BlackBodyGraphWindow {
public:
    struct Texts {
        QString caption;     // the window's title bar
        QString titre;       // lblTitre
        QString temperature; // lblTemperature
        QString colourLabel; // Label1
        int menuIndex;       // its item in Mnu_Spectre
        int affichageHeight; // fraAffichage, twips
        int colourLabelTop;  // Label1, twips
        int swatchTop;       // picColor, twips
        int tickFrequency;   // of the temperature slider
    };

    BlackBodyFormBase(const QString& formName, const Texts& texts);
    ~BlackBodyFormBase() override;

    // The graph routines reach the window through these.
    vb::Surface& picBlackBody() override;
    vb::Surface& picHidden() override { return m_picHidden; }
    vb::Surface& picCopy() override { return m_picCopy; }
    void setPicColorBackColor(vb::Color colour) override;
    QString lblValTCaption() const override;
    int chkOptionValue(int index) const override;
    bool optUnit0Value() const override;
    void setCmdRAZEnabled(bool enabled) override;

    std::int32_t OrdonneeMax() const { return m_ordonneeMax; }

protected:
    void Form_Unload(int& Cancel) override;

    // Lays the controls out in the window's current size (steps common to both
    // windows); false when the main window is minimised and nothing was done.
    bool layOut();

    // The temperature caption from the slider; returns the temperature shown.
    double writeTemperatureCaption();

    void sldTemperature_Scroll();
    virtual void sldTemperature_Change();
    void chkOption_Click(int Index);
    void optFond_Click(int Index);
    void optUnit_Click(int Index);
    void cmdFiger_Click();
    void cmdRAZ_Click();
    virtual void cmdCopy_Click() = 0;

    void fullRedraw();

    vb::Label* lblTitre;
    vb::Frame* fraCadre;
    vb::PictureBox* m_picBlackBody;
    vb::Frame* fraUnit;
    std::array<vb::OptionButton*, 2> optUnit{};
    vb::CommandButton* cmdFiger;
    vb::CommandButton* cmdRAZ;
    vb::Frame* fraAffichage;
    std::array<vb::CheckBox*, 4> chkOption{};
    std::array<vb::OptionButton*, 2> optFond{};
    vb::Label* Label1;
    vb::PictureBox* picColor;
    vb::CommandButton* cmdCopy;
    vb::Slider* sldTemperature;
    vb::Label* lblTemperature;
    vb::Label* lblValT;
    vb::Surface m_picHidden;
    vb::Surface m_picCopy;

    std::int32_t m_ordonneeMax = 0;
    int m_menuIndex;
};
