/*
 * Builds the four-colour window: the setup asks for fifteen result pictures and the constructor
 * adds four ink boxes. CalculCMJN fills every plate in one pass over the result source.
 * AfficheCMJN then shows only the plate for the checked inks, beside the picture or its negative.
 */
#include "lessons/images/frmQuadri.h"

#include "lessons/images/Quadrichromie_CMJN.h"

namespace {

FrameSetup quadriSetup()
{
    FrameSetup s;
    s.formName = QStringLiteral("frmQuadri");
    s.caption = QStringLiteral("Quadrichromie");
    s.title = QStringLiteral("QUADRICHROMIE");
    s.tabZero = QStringLiteral("Image à charger");
    s.tabOne = QStringLiteral("Composantes CMJN");
    s.hintChosen = QStringLiteral("Passez la souris sur une des images.");
    s.menuIndex = 1;
    // Fifteen is the number of non-empty sets that four inks form, 2⁴ − 1.
    s.resultCount = 15;
    s.hideWorkingDuringLayout = true;
    s.blankResultColour = vb::vbWindowBackground;
    return s;
}

} // namespace

frmQuadri::frmQuadri() : frmCadreImage(quadriSetup())
{
    const QString captions[4] = {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Jaune"),
                                 QStringLiteral("Noir")};
    for (int i = 0; i < 4; ++i) {
        auto* box = new vb::CheckBox(captions[i], selectorPage());
        vb::setTwipsGeometry(box, 120 + i * 1500, 195, 1400, 330);
        chkCMJN[std::size_t(i)] = box;
    }
    // Value 1 means checked, so cyan alone is selected at opening.
    chkCMJN[0]->setValue(1);
    for (int i = 0; i < 4; ++i)
        connect(chkCMJN[std::size_t(i)], &vb::CheckBox::Click, this, [this, i] { chkCMJN_Click(i); });
}

void frmQuadri::chkCMJN_Click(int)
{
    if (fileChosen())
        AfficheCMJN();
}

int frmQuadri::shownPlate() const
{
    using namespace Quadrichromie_CMJN;
    const int bits[4] = {kCyan, kMagenta, kJaune, kNoir};
    int inks = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (chkCMJN[i]->Value() == 1)
            inks |= bits[i];
    return plateOfInks(inks);
}

bool frmQuadri::CalculCMJN()
{
    const QImage& source = resultSource();
    if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
            return Quadrichromie_CMJN::CalculCMJN(source, m_plates, onRow);
        }))
        return false;
    for (std::size_t i = 0; i < m_plates.size(); ++i)
        picResults[i]->setPicture(m_plates[i]);
    pgbCalcul->setValue(0);
    return true;
}

void frmQuadri::AfficheCMJN()
{
    // Index 15 is the negative's scratch picture, hidden along with the fifteen plates.
    for (int i = 0; i <= 15; ++i)
        picCMJN(i)->hide();
    const int plate = shownPlate();
    // If plateOfInks gives a negative index, every plate stays hidden.
    if (plate >= 0)
        picCMJN(plate)->show();
    picDesti()->setVisible(!negativeOn());
    picNega->setVisible(negativeOn());
}

vb::PictureBox* frmQuadri::copySource(int index)
{
    // Index 0 copies the left slide as shown. Any other index copies the visible plate, or nothing
    // when no plate is shown.
    if (index == 0)
        return negativeOn() ? picNega : picDesti();
    const int plate = shownPlate();
    return plate >= 0 ? picCMJN(plate) : nullptr;
}
