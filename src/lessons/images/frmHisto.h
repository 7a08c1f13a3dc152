#pragma once

// The hue histogram window: every pixel of the picture at full size counted by
// its hue in whole degrees, the 361 counts drawn as a bar chart in the colours
// of their hues, with a zoom on the counts; the switch "Inverser les couleurs"
// shows the negative and the counts of the negative, computed the first time
// the switch is turned on after a load.

#include "lessons/images/SynthColor.h"
#include "lessons/images/frmCadreImage.h"

class frmHisto : public frmCadreImage {
public:
    frmHisto();

    vb::PictureBox* picHisto = nullptr;
    vb::ScrollBar* vscHueMax = nullptr;
    vb::Label* lblFile = nullptr;
    vb::Label* lblTaille = nullptr;
    vb::Label* lblPixel = nullptr;

    vb::PictureBox* picDesti() const { return picWorking; }

    // The counts of the picture and of its negative.
    const images::SynthColor::HueCounts& HistoOriginal() const { return m_original; }
    const images::SynthColor::HueCounts& HistoNegatif() const { return m_negatif; }
    // How many times the negative has been counted since the window opened.
    int negativePassCount() const { return m_negativePasses; }

    void vscHueMax_Change();
    void DessinHisto();

protected:
    bool negativePass() override { return true; } // the negative is made at full size, on demand
    bool resultPasses() override;
    void display() override { DessinHisto(); }
    vb::PictureBox* copySource(int) override { return nullptr; }
    void layoutExtras() override;
    std::shared_ptr<CadreImage::FullSizeRows> fullSizeRows() override;

private:
    bool CalculHistoOriginal();
    bool CalculNegatifHisto();

    images::SynthColor::HueCounts m_original{};
    images::SynthColor::HueCounts m_negatif{};
    // The source picture each count belongs to (0: none yet).
    qint64 m_originalOf = 0;
    qint64 m_negatifOf = 0;
    // The counts of the file being read, and of the picture shown, gathered
    // from the file's own pixels while it was read.
    std::shared_ptr<images::SynthColor::HueCounter> m_reading;
    std::shared_ptr<images::SynthColor::HueCounter> m_counted;
    QImage m_fullNegative;
    int m_negativePasses = 0;
};
