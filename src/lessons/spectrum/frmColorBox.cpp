/*
 * The modal "Enregistrer la couleur" dialog, built in code from twip positions. Construction lays
 * out and wires the controls, then Form_Load copies the spectrum window's swatch, RGB caption and
 * selected wavelength WL_Sel into it. The wavelength and frequency spinners keep each other up to
 * date through the spectrum conversions, with m_following stopping them from answering back. A
 * wavelength change repaints the hidden surface picPixel in that wavelength's colour and shows it
 * in imgPixel. OK asks for a file name, saves imgPixel's picture as a BMP, writes wavelength,
 * frequency and RGB back into the spectrum window and closes the box; Cancel closes it and leaves
 * the spectrum window as it was.
 */
#include "lessons/spectrum/frmColorBox.h"

#include "lessons/spectrum/SpectrumCopy.h"
#include "lessons/spectrum/SpectrumRules.h"
#include "lessons/spectrum/frmSpectre.h"

#include "colour/SpectColor.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/numeric/Numeric.h"
#include "platform/services/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// 1575 twips: the swatch's side.
constexpr int kSwatchPx = 105;

} // namespace

// Form_Load runs last, after every control exists and every handler is connected, because it reads
// and sets those controls.
frmColorBox::frmColorBox(frmSpectre& spectre) : QDialog(&spectre), m_spectre(spectre)
{
    setObjectName(QStringLiteral("frmColorBox"));
    setWindowTitle(QStringLiteral("Enregistrer la couleur"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const QSize size(vb::twipsToPx(3555), vb::twipsToPx(4050));
    setFixedSize(size);

    imgPixel = new vb::ImageControl(this);
    imgPixel->setObjectName(QStringLiteral("imgPixel"));
    // With stretching, the 105-pixel swatch fills the 1575-twip image control.
    imgPixel->setStretch(true);
    vb::setTwipsGeometry(imgPixel, 1080, 240, 1575, 1575);
    picPixel.setSurfaceSize(kSwatchPx, kSwatchPx);

    lblRGB = new vb::Label(QString(), this);
    lblRGB->setObjectName(QStringLiteral("lblRGB"));
    lblRGB->setAlignment(Qt::AlignHCenter);
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(9.75);
        lblRGB->setFont(f);
    }
    lblRGB->setAutoSize(true);
    vb::setTwipsPosition(lblRGB, 1440, 1920);

    Label1 = new vb::Label(QStringLiteral("Longueur d'onde"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    vb::setTwipsGeometry(Label1, 360, 2520, 1215, 255);
    txtWave = new vb::TextBox(this);
    txtWave->setObjectName(QStringLiteral("txtWave"));
    // The boxes only display; their texts are set by the spinners and by Form_Load.
    txtWave->setEnabled(false);
    vb::setTwipsGeometry(txtWave, 600, 2760, 615, 375);
    vscWave = new vb::ScrollBar(Qt::Vertical, this);
    vscWave->setObjectName(QStringLiteral("vscWave"));
    vscWave->setRange(spectrum::kColorBoxWaveMin, spectrum::kColorBoxWaveMax);
    vscWave->setSmallChange(1);
    vscWave->setLargeChange(10);
    // A placeholder: Form_Load sets the spinner from the selected wavelength.
    vscWave->setValue(380);
    vb::setTwipsGeometry(vscWave, 1200, 2760, 255, 375);

    Label2 = new vb::Label(QStringLiteral("Fréquence"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignHCenter);
    vb::setTwipsGeometry(Label2, 1920, 2520, 975, 255);
    txtFrq = new vb::TextBox(this);
    txtFrq->setObjectName(QStringLiteral("txtFrq"));
    txtFrq->setEnabled(false);
    vb::setTwipsGeometry(txtFrq, 2040, 2760, 615, 375);
    vscFrq = new vb::ScrollBar(Qt::Vertical, this);
    vscFrq->setObjectName(QStringLiteral("vscFrq"));
    vscFrq->setRange(spectrum::kColorBoxFrqMin, spectrum::kColorBoxFrqMax);
    vscFrq->setSmallChange(1);
    vscFrq->setLargeChange(10);
    vscFrq->setValue(380);
    vb::setTwipsGeometry(vscFrq, 2640, 2760, 255, 375);

    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    vb::setTwipsGeometry(cmdOK, 360, 3360, 1215, 495);
    cmdCancel = new vb::CommandButton(QStringLiteral("Annuler"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    vb::setTwipsGeometry(cmdCancel, 1920, 3360, 1215, 495);

    connect(cmdCancel, &vb::CommandButton::Click, this, &frmColorBox::cmdCancel_Click);
    connect(cmdOK, &vb::CommandButton::Click, this, &frmColorBox::cmdOK_Click);
    connect(vscFrq, &vb::ScrollBar::Change, this, &frmColorBox::vscFrq_Change);
    connect(vscWave, &vb::ScrollBar::Change, this, &frmColorBox::vscWave_Change);

    Form_Load();
}

frmColorBox::~frmColorBox() = default;

void frmColorBox::Form_Load()
{
    imgPixel->setPicture(m_spectre.picPixel->Image());
    lblRGB->setCaption(m_spectre.lblRGB->Caption());
    // The boxes hold whole numbers from the start: their texts make the file
    // name and are read back, whatever the user's decimal separator.
    txtWave->setText(spectrum::wholeNumberText(m_spectre.WL_Sel));
    txtFrq->setText(spectrum::wholeNumberText(spectrum::frequencyOf(m_spectre.WL_Sel)));
    // The spinners take the boxes' rounded values. Any Change handler these calls set off rewrites
    // the other box and the swatch from the spinners.
    vscWave->setValue(spectrum::wholeNumberOf(txtWave->Text()));
    vscFrq->setValue(spectrum::wholeNumberOf(txtFrq->Text()));
}

void frmColorBox::vscWave_Change()
{
    // The box follows the spinner first, because the colour below is taken from the box's text.
    txtWave->setText(QString::number(vscWave->Value()));
    if (!m_following) {
        m_following = true;
        // The frequency is kept in the frequency spinner's range: 380 nm gives 789 THz.
        const int thz = spectrum::frequencySpinnerFor(vscWave->Value());
        txtFrq->setText(QString::number(thz));
        vscFrq->setValue(thz);
        m_following = false;
    }
    const colour::SpectColor::WavelengthColour c =
        colour::SpectColor::WavelengthToRGB(spectrum::wholeNumberOf(txtWave->Text()));
    lblRGB->setCaption(spectrum::rgbText(c.Red, c.Green, c.Blue));
    picPixel.setBackColor(vb::RGB(c.Red, c.Green, c.Blue));
    imgPixel->setPicture(picPixel.Image());
}

// The wavelength is kept in its spinner's range: 384 THz gives 781 nm, held to 780. Only the
// wavelength spinner's handler recolours the swatch.
void frmColorBox::vscFrq_Change()
{
    txtFrq->setText(QString::number(vscFrq->Value()));
    if (!m_following) {
        m_following = true;
        vscWave->setValue(spectrum::wavelengthSpinnerFor(vscFrq->Value()));
        m_following = false;
    }
}

void frmColorBox::cmdOK_Click()
{
    // The name proposed is in the application's folder, for example <folder>/550nm545THz.
    const QString proposed =
        spectrum::proposedSwatchName(QCoreApplication::applicationDirPath(), txtWave->Text(), txtFrq->Text());
    const std::optional<QString> chosen = vb::services().fileDialog->saveFile(
        this, QStringLiteral("Enregistrer sous"), proposed, QStringLiteral("Images (*.bmp)"));
    // A dialog that returns nothing and one that returns an empty name both count as a cancel.
    if (!chosen || chosen->isEmpty())
        return; // cancelled: the box stays open as it was
    const QString path = spectrum::swatchFileName(*chosen);
    // The dialog asked about the name it returned; a name we completed with
    // ".bmp" may still hit an existing file.
    if (path != *chosen && QFileInfo::exists(path)) {
        const int answer = vb::MsgBox(this,
                                      QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                                          .arg(QDir::toNativeSeparators(path)),
                                      vb::vbYesNo | vb::vbExclamation, QStringLiteral("Enregistrer sous"));
        if (answer != vb::vbYes)
            return;
    }
    // saveBmp gives an error text on failure and nothing on success. On failure the error is shown
    // and the box stays open, so the user can try another name.
    if (const std::optional<QString> failure = spectrum::saveBmp(imgPixel->Picture(), path)) {
        vb::MsgBox(this,
                   QStringLiteral("Erreur n°75 : Erreur d'accès au chemin/fichier %1 (%2)\n"
                                  "dans la procédure cmdOK_Click du module frmColorBox.")
                       .arg(QDir::toNativeSeparators(path), *failure),
                   vb::vbCritical, QStringLiteral("Erreur d'exécution"));
        return;
    }
    // The spectrum window's read-out is updated only after the file has been written.
    m_spectre.lblWaveLength->setCaption(
        vb::Format(spectrum::wholeNumberOf(txtWave->Text()), QStringLiteral("###")) + QStringLiteral(" nm"));
    m_spectre.lblFrq->setCaption(vb::Format(spectrum::wholeNumberOf(txtFrq->Text()), QStringLiteral("###")) +
                                 QStringLiteral(" THz"));
    m_spectre.lblRGB->setCaption(lblRGB->Caption());
    m_spectre.showSwatch(imgPixel->Picture());
    accept();
}

// Nothing is written back to the spectrum window.
void frmColorBox::cmdCancel_Click()
{
    reject();
}
