#include "lessons/images/frmDiVespal.h"

#include "lessons/images/SynthColor.h"

#include <QTabWidget>

namespace {

FrameSetup dichromatSetup()
{
    FrameSetup s;
    s.formName = QStringLiteral("frmDiVespal");
    s.caption = QStringLiteral("Dichromatisme");
    s.title = QStringLiteral("DICHROMATISME");
    s.tabZero = QStringLiteral("Image à charger");
    s.tabOne = QStringLiteral("Type de dichromatisme");
    s.menuArray = QStringLiteral("Mnu_Color");
    s.menuIndex = 6;
    s.resultCount = 2;
    s.copyButtons = false;
    s.hintState = false;
    // No negative switch under the slides: they take its room.
    s.slideAllowance = 840;
    return s;
}

// Sizes of the controls, in twips.
constexpr double kBarHeight = 255;

} // namespace

frmDiVespal::frmDiVespal() : frmCadreImage(dichromatSetup())
{
    cmdOpen->unsetCursor();
    chkNegatif->hide();

    lblFile = addFileCaption();

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    font.setBold(true);
    lblSelColor->setWordWrap(false);
    lblSelColor->setFont(font);
    lblSelColor->fitToText();

    const QString captions[2] = {QStringLiteral("Protanopie (absence des récepteurs rétinaux au rouge)"),
                                 QStringLiteral("Deutéranopie (absence des récepteurs rétinaux au vert)")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new vb::OptionButton(captions[i], selectorPage());
        vb::setTwipsGeometry(option, 240, 45 + i * 330, 7000, 300);
        optDichroma[std::size_t(i)] = option;
    }
    optDichroma[1]->setValue(true);
    for (int i = 0; i < 2; ++i)
        connect(optDichroma[std::size_t(i)], &vb::OptionButton::Click, this,
                [this, i] { optDichroma_Click(i); });
}

void frmDiVespal::optDichroma_Click(int)
{
    if (fileChosen())
        displayStep();
}

void frmDiVespal::displayStep()
{
    for (int i = 0; i < 2; ++i)
        picImage(i)->setVisible(optDichroma[std::size_t(i)]->Value());
}

void frmDiVespal::display()
{
    picOriginal()->show();
    displayStep();
}

void frmDiVespal::showBlank()
{
    display();
}

bool frmDiVespal::SimulationDichromatisme()
{
    const QImage& source = workingImage();
    if (!runPass(source.height(), [&](const CadreImage::RowProgress& onRow) {
            return images::SynthColor::SimulationDichromatisme(source, m_versions[0], m_versions[1], onRow);
        }))
        return false;
    for (std::size_t i = 0; i < m_versions.size(); ++i)
        picResults[i]->setPicture(m_versions[i]);
    pgbCalcul->setValue(0);
    return true;
}

// A file that can't be used, or a cancelled dialog, shows no message: the
// window keeps the previous file's name and pictures and turns to the selector.
void frmDiVespal::loadFailed(const CadreImage::PictureLoad&)
{
    loadCancelled();
}

void frmDiVespal::loadCancelled()
{
    display();
    sstTabs->setCurrentIndex(1);
}

void frmDiVespal::layoutExtras()
{
    chkNegatif->hide();
    // The progress bar spans both slides; the read-out row lies under it, from
    // the left slide's left edge.
    const QRectF left = vb::twipsGeometry(shpDiapo[0]);
    const QRectF right = vb::twipsGeometry(shpDiapo[1]);
    const double barTop = right.bottom() + 50;
    vb::setTwipsGeometry(pgbCalcul, left.left(), barTop, right.right() - left.left(), kBarHeight);

    placeReadOut(left.left(), barTop + kBarHeight, 50, right.right());
}
