/*
 * Builds the grey-scale window on the shared image frame: the setup asks for four result pictures
 * and the constructor adds four option buttons. CalculGris fills all four grey pictures in one
 * progress-tracked pass over the result source. AfficheGris then shows only the one the selected
 * option names, next to the picture or its negative.
 */
#include "lessons/images/frmGrayScale.h"

#include "lessons/images/SynthColor.h"

namespace {

FrameSetup graySetup()
{
    FrameSetup s;
    s.formName = QStringLiteral("frmGrayScale");
    s.caption = QStringLiteral("Echelles des gris");
    s.title = QStringLiteral("ECHELLE DES GRIS");
    s.tabZero = QStringLiteral("Image à charger");
    s.tabOne = QStringLiteral("Type de gris");
    s.hintChosen = QStringLiteral("Passez la souris sur une des images.");
    s.menuIndex = 3;
    s.resultCount = 4;
    s.copyButtons = false;
    return s;
}

} // namespace

frmGrayScale::frmGrayScale() : frmCadreImage(graySetup())
{
    const QString captions[4] = {QStringLiteral("Gris (77,150,28)"), QStringLiteral("à partir du rouge"),
                                 QStringLiteral("à partir du vert"), QStringLiteral("à partir du bleu")};
    for (int i = 0; i < 4; ++i) {
        auto* option = new vb::OptionButton(captions[i], selectorPage());
        vb::setTwipsGeometry(option, 120 + i * 2160, 195, 2100, 330);
        optGray[std::size_t(i)] = option;
    }
    // The weighted grey starts selected, so display() has an option to show before any click.
    optGray[0]->setValue(true);
    for (int i = 0; i < 4; ++i)
        connect(optGray[std::size_t(i)], &vb::OptionButton::Click, this, [this, i] { optGray_Click(i); });
}

int frmGrayScale::selectedGray() const
{
    // The last checked option wins; with none checked, the weighted grey (index 0) is shown.
    int index = 0;
    for (int i = 0; i < 4; ++i)
        if (optGray[std::size_t(i)]->Value())
            index = i;
    return index;
}

void frmGrayScale::optGray_Click(int index)
{
    if (fileChosen())
        AfficheGris(index);
}

bool frmGrayScale::CalculGris()
{
    const QImage& source = resultSource();
    // A cancelled or failed pass returns false before any result picture is replaced.
    if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
            return images::SynthColor::CalculGris(source, m_grays, onRow);
        }))
        return false;
    for (std::size_t i = 0; i < m_grays.size(); ++i)
        picResults[i]->setPicture(m_grays[i]);
    pgbCalcul->setValue(0);
    return true;
}

void frmGrayScale::AfficheGris(int index)
{
    // Index 4 is the negative's scratch picture, so it is hidden along with the four grey
    // versions.
    for (int i = 0; i <= 4; ++i)
        picGray(i)->hide();
    picGray(index)->show();
    picDesti()->setVisible(!negativeOn());
    picNega->setVisible(negativeOn());
}
