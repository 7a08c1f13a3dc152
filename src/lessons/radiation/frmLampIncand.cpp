#include "lessons/radiation/frmLampIncand.h"

#include "lessons/radiation/RadiationDrawing.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/frmRadiationParts.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/services/Services.h"

using namespace Rayonnement_et_sources;

namespace {

BlackBodyFormBase::Texts lampTexts()
{
    BlackBodyFormBase::Texts t;
    t.caption = QStringLiteral("Lampe à incandescence");
    t.titre = QStringLiteral("LAMPE à INCANDESCENCE");
    t.temperature = QStringLiteral("Température du corps :");
    t.colourLabel = QStringLiteral("Couleur de la lumière émise :");
    t.menuIndex = 5;
    t.affichageHeight = 3315;
    t.colourLabelTop = 2280;
    t.swatchTop = 2520;
    t.tickFrequency = 100;
    return t;
}

} // namespace

frmLampIncand::frmLampIncand() : BlackBodyFormBase(QStringLiteral("frmLampIncand"), lampTexts())
{
    // Restored, the graph is large enough for its axis titles and tick labels,
    // in their fixed size, to stand apart.
    vb::setTwipsGeometry(this, 0, 0, 12450, 7050);
    // Hidden until the first layout has drawn it.
    m_picBlackBody->setVisible(false);
    // A click on the slider redraws as a change does: the same caption, swatch
    // and curve, so a click that leaves the value as it was still refreshes them.
    connect(sldTemperature, &vb::Slider::Click, this, [this] { sldTemperature_Change(); });
}

void frmLampIncand::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), m_menuIndex, true);
    sldTemperature->setMin(-3800);
    sldTemperature->setMax(-1200);
    sldTemperature->setValue(-3200);
    if (lblValT->Caption() != QStringLiteral("3200 K"))
        sldTemperature_Change();
    m_ordonneeMax = vb::CLng(LuminanceMaxPlanck(3800));
}

void frmLampIncand::Form_Resize()
{
    if (!layOut())
        return;
    fullRedraw();
    m_picBlackBody->setVisible(true);
}

void frmLampIncand::sldTemperature_Change()
{
    const double T = writeTemperatureCaption();
    picColor->setBackColor(CouleurCorpsNoir(T));
    RedrawOverStoredBackground(*this, m_ordonneeMax);
    m_picBlackBody->Refresh();
}

void frmLampIncand::cmdCopy_Click()
{
    // In the margin right of the frame, upward from a third of the ordinate.
    vb::services().clipboard->putImage(
        ComposeCopy(*this, m_ordonneeMax, vb::graphSignature(), 1200, m_ordonneeMax / 3.0));
}
