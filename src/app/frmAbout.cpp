/*
 * Builds the About dialog with each control at fixed twips positions, fills its texts from the
 * program identity in Form_Load, keeps it floating above other windows, centres it on its screen
 * when it is first shown, and closes it with accept from the OK button.
 */
#include "app/frmAbout.h"

#include "app/AppIdentity.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include "platform/numeric/Numeric.h"
#include "resources/AppPictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The dialog's size is fixed, so the absolute twips layout below is never stretched or left
    // with empty margins.
    setFixedSize(vb::twipsToPx(5730), vb::twipsToPx(5820));

    picIcon = new QLabel(this);
    picIcon->setPixmap(QPixmap::fromImage(app_resources::programIconImage(32)));
    vb::setTwipsGeometry(picIcon, 240, 240, 480, 480);

    lblTitle = new vb::Label(this);
    lblTitle->setTransparent(true);
    lblTitle->setForeColor(vb::vbBlack);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(21.75);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    vb::setTwipsGeometry(lblTitle, 1050, 240, 3885, 480);

    lblVersion = new vb::Label(this);
    lblVersion->setTransparent(true);
    vb::setTwipsGeometry(lblVersion, 1050, 780, 3885, 225);

    lblDescription = new vb::Label(
        QStringLiteral("Une initiation simplifiée et interactive aux principes de la colorimétrie."), this);
    lblDescription->setTransparent(true);
    lblDescription->setForeColor(vb::vbBlack);
    lblDescription->setWordWrap(true);
    vb::setTwipsGeometry(lblDescription, 1080, 1125, 3885, 450);

    Label2 = new vb::Label(this);
    Label2->setTransparent(true);
    Label2->setWordWrap(true);
    vb::setTwipsGeometry(Label2, 1080, 1680, 4050, 225);
    // With AutoSize on, the label's size follows its caption rather than the 225-twip box given
    // just above.
    Label2->setAutoSize(true);
    Label2->setCaption(QStringLiteral("Conception et réalisation : l'équipe de VESPAL."));

    // An etched rule: a grey line with a white one just under it.
    Line1[1] = new vb::LineControl(this);
    Line1[1]->setBorderColor(vb::RGB(128, 128, 128));
    Line1[1]->setTwipsLine(90, 2160, 5654, 2160);
    // The white line lies 15 twips, one pixel at 96 dpi, below the grey one and starts 15 twips
    // further right, which gives the etched look.
    Line1[0] = new vb::LineControl(this);
    Line1[0]->setBorderColor(vb::vbWhite);
    Line1[0]->setBorderWidth(2);
    Line1[0]->setTwipsLine(105, 2160 + 15, 5654, 2160 + 15);

    lblDisclaimer = new vb::Label(this);
    lblDisclaimer->setTransparent(true);
    lblDisclaimer->setForeColor(vb::vbBlack);
    lblDisclaimer->setWordWrap(true);
    vb::setTwipsGeometry(lblDisclaimer, 240, 2280, 5250, 225);
    // The disclaimer's caption is only set in Form_Load, and AutoSize then fits the label to that
    // long notice.
    lblDisclaimer->setAutoSize(true);

    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    vb::setTwipsGeometry(cmdOK, 2280, 5340, 1260, 345);
    // As the default button, OK is pressed by Enter whichever control has the focus.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    // Escape closes a dialog by reject(): the OK button is its cancel button too.
    connect(cmdOK, &vb::CommandButton::Click, this, &frmAbout::cmdOK_Click);

    // Form_Load runs inside the constructor, so the captions and the floating state are in place
    // before the dialog can be shown.
    Form_Load();
}

void frmAbout::Form_Load()
{
    // Above every other window, those of other programs included, until it closes.
    m_flottante.setDevice(this);
    m_flottante.setOnTop(-1);
    setWindowTitle(QStringLiteral("À propos de ") + app::kTitle);
    // The three identity numbers are joined with dots: 2, 1 and 0 give "Version 2.1.0".
    lblVersion->setCaption(
        QStringLiteral("Version %1.%2.%3").arg(app::kMajor).arg(app::kMinor).arg(app::kRevision));
    lblTitle->setCaption(app::kTitle);
    lblDisclaimer->setCaption(
        QStringLiteral("Ce logiciel est un outil pédagogique distribué gratuitement.\n"
                       "Il est fourni tel quel, sans aucune garantie, expresse ou implicite, "
                       "quant à son fonctionnement ou à l'exactitude des résultats qu'il affiche.\n"
                       "Son utilisation se fait aux risques de l'utilisateur : ses auteurs ne sauraient "
                       "être tenus pour responsables des conséquences de cette utilisation."));
}

void frmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_centred restricts the centring to the first show, so if the dialog is shown again it stays
    // where the user moved it.
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* s = screen())
        move(s->geometry().center() - rect().center());
}

void frmAbout::cmdOK_Click()
{
    // accept() ends the modal loop with QDialog::Accepted as its result.
    accept();
}
