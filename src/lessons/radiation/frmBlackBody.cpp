#include "lessons/radiation/frmBlackBody.h"

#include "lessons/radiation/RadiationDrawing.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/frmRadiationParts.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/services/Services.h"

#include <QApplication>
#include <QPointer>

using namespace Rayonnement_et_sources;

namespace {

BlackBodyFormBase::Texts blackBodyTexts()
{
    BlackBodyFormBase::Texts t;
    t.caption = QStringLiteral("Rayonnement du corps noir");
    t.titre = QStringLiteral("RAYONNEMENT du CORPS NOIR");
    t.temperature = QStringLiteral("Température de couleur :");
    t.colourLabel = QStringLiteral("\"Couleur\" du corps noir :");
    t.menuIndex = 4;
    t.affichageHeight = 3255;
    t.colourLabelTop = 2220;
    t.swatchTop = 2460;
    t.tickFrequency = 1000;
    return t;
}

} // namespace

frmBlackBody::frmBlackBody() : BlackBodyFormBase(QStringLiteral("frmBlackBody"), blackBodyTexts())
{
    // Restored, the graph is large enough for its axis titles and tick labels,
    // in their fixed size, to stand apart.
    vb::setTwipsGeometry(this, 0, 0, 13275, 9600);
}

void frmBlackBody::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), m_menuIndex, true);
    sldTemperature->setMin(-40000);
    sldTemperature->setMax(-2000);
    sldTemperature->setValue(-5000);
    if (lblValT->Caption() != QStringLiteral("5000 K"))
        writeTemperatureCaption();
    // The ordinate stops at the next ten thousand above the peak at 8200 K.
    m_ordonneeMax = vb::CLng(LuminanceMaxPlanck(8200));
    m_ordonneeMax = vb::CLng((vb::Int(m_ordonneeMax / 10000.0) + 1) * 10000);
}

void frmBlackBody::Form_Resize()
{
    if (!layOut())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending events (a slider move, a menu choice) run before the long redraw;
    // the window may be closed meanwhile, and is then left alone.
    QPointer<frmBlackBody> self(this);
    const bool alive = vb::DoEvents(this);
    if (alive && self)
        fullRedraw();
    QApplication::restoreOverrideCursor();
}

void frmBlackBody::cmdCopy_Click()
{
    const QString signature = vb::graphSignature();
    // One text height left of the frame's right edge, in abscissa units, in the
    // font the graph holds now.
    const double hx = textHeightAcross(*m_picBlackBody, signature, m_ordonneeMax);
    vb::services().clipboard->putImage(ComposeCopy(*this, m_ordonneeMax, signature, 1200 - hx, 80000));
}
