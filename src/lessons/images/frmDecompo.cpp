/*
 * Specialises the picture frame to split a picture into its red, green and blue components: the
 * setup names the window's texts, and three check boxes on the selector page choose which
 * component picture is shown. The result pass fills the result pictures from the working picture
 * or, with the switch on, its negative; clicking a box only changes which pictures are visible and
 * recomputes nothing.
 */
#include "lessons/images/frmDecompo.h"

#include "lessons/images/Decomposition_RVB.h"

namespace {

FrameSetup decompoSetup()
{
    FrameSetup s;
    s.formName = QStringLiteral("frmDecompo");
    s.caption = QStringLiteral("Décomposer une image");
    s.title = QStringLiteral("COMPOSANTES RVB d'une IMAGE");
    s.tabZero = QStringLiteral("Image à charger");
    s.tabOne = QStringLiteral("Composante RVB à afficher");
    s.hintChosen = QStringLiteral("Passez la souris sur une des images et cliquez.");
    s.menuIndex = 0;
    s.resultCount = 7;
    return s;
}

} // namespace

frmDecompo::frmDecompo() : frmCadreImage(decompoSetup())
{
    const QString captions[3] = {QStringLiteral("composante rouge"), QStringLiteral("composante verte"),
                                 QStringLiteral("composante bleue")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new vb::CheckBox(captions[i], selectorPage());
        // Boxes are placed 2100 twips apart from 120, so the third starts at 4320.
        vb::setTwipsGeometry(box, 120 + i * 2100, 195, 2000, 330);
        chkComposante[std::size_t(i)] = box;
    }
    // The first box starts ticked.
    chkComposante[0]->setValue(1);
    for (int i = 0; i < 3; ++i)
        connect(chkComposante[std::size_t(i)], &vb::CheckBox::Click, this,
                [this, i] { chkComposante_Click(i); });
}

void frmDecompo::chkComposante_Click(int)
{
    // Before a file is chosen a click only toggles the box.
    if (fileChosen())
        AfficheComposantesRVB();
}

int frmDecompo::shownIndex() const
{
    return Decomposition_RVB::componentIndex(chkComposante[0]->Value() == 1, chkComposante[1]->Value() == 1,
                                             chkComposante[2]->Value() == 1);
}

bool frmDecompo::CalculComposantesRVB()
{
    const QImage& source = resultSource();
    // Runs over every row of resultSource, so the negative is split while the switch is on.
    if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
            return Decomposition_RVB::CalculComposantesRVB(source, m_components, onRow);
        }))
        return false;
    // Component image i goes to result picture i.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        picResults[i]->setPicture(m_components[i]);
    pgbCalcul->setValue(0);
    return true;
}

void frmDecompo::AfficheComposantesRVB()
{
    for (int i = 0; i <= 7; ++i)
        picImage(i)->hide();
    const int index = shownIndex();
    // A negative index shows no component picture.
    if (index >= 0)
        picImage(index)->show();
    picOriginal()->setVisible(!negativeOn());
    picNega->setVisible(negativeOn());
}

vb::PictureBox* frmDecompo::copySource(int index)
{
    // Button 0 copies whichever left picture is visible; button 1 copies the shown component, and
    // with none, nullptr makes the frame copy its buffer again.
    if (index == 0)
        return negativeOn() ? picNega : picOriginal();
    const int shown = shownIndex();
    return shown >= 0 ? picImage(shown) : nullptr;
}
