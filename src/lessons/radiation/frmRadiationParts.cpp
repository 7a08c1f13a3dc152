/*
 * Factory and layout helpers shared by the radiation windows, so the black-body base and the
 * illuminant window build identical controls. Each create function makes one control or group with
 * a fixed object name, caption and size in twips at the origin, leaving placement to the layout
 * functions. layOutCommonFrame places the outer frame, the unit frame, the display frame and the
 * copy button from the window's size. layOutTemperatureColumn then puts the buttons below the
 * display frame and the temperature column to its left, and returns the column's left edge and
 * slider width so that the caller can size the graph.
 */
#include "lessons/radiation/frmRadiationParts.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/forms/LessonForm.h"
#include "platform/resources/ButtonPictures.h"

#include <QFont>
#include <QRectF>

#include <algorithm>

namespace radiation_windows {

vb::CommandButton* createFreezeButton(QWidget* parent)
{
    auto* cmdFiger = new vb::CommandButton(QStringLiteral("Figer la courbe"), parent);
    cmdFiger->setObjectName(QStringLiteral("cmdFiger"));
    // Placed at the origin; layOutTemperatureColumn positions it later.
    vb::setTwipsGeometry(cmdFiger, 0, 0, 1515, 315);
    return cmdFiger;
}

vb::CommandButton* createResetButton(QWidget* parent)
{
    auto* cmdRAZ = new vb::CommandButton(QStringLiteral("Initialiser"), parent);
    cmdRAZ->setObjectName(QStringLiteral("cmdRAZ"));
    vb::setTwipsGeometry(cmdRAZ, 0, 0, 1515, 315);
    // Starts disabled because nothing has been frozen yet to reset.
    cmdRAZ->setEnabled(false);
    return cmdRAZ;
}

void setControlsFont(QWidget* form)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8);
    // Set on the form, so its child controls inherit this font unless they set their own.
    form->setFont(f);
}

vb::Frame* createUnitFrame(QWidget* parent, std::array<vb::OptionButton*, 2>& optUnit)
{
    auto* fraUnit = new vb::Frame(QStringLiteral("Unités en abscisse"), parent);
    fraUnit->setObjectName(QStringLiteral("fraUnit"));
    vb::setTwipsGeometry(fraUnit, 0, 0, 2595, 975);
    optUnit[0] = new vb::OptionButton(QStringLiteral("Longueur d'onde en nm"), fraUnit);
    vb::setTwipsGeometry(optUnit[0], 360, 300, 2055, 195);
    optUnit[1] = new vb::OptionButton(QStringLiteral("Fréquence en THz"), fraUnit);
    vb::setTwipsGeometry(optUnit[1], 360, 660, 2055, 195);
    for (int i = 0; i < 2; ++i)
        optUnit[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optUnit(%1)").arg(i));
    // The wavelength unit starts selected.
    optUnit[0]->setValue(true);
    return fraUnit;
}

vb::CommandButton* createCopyButton(QWidget* parent)
{
    auto* cmdCopy = new vb::CommandButton(QString(), parent);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setToolTip(QStringLiteral("Copier dans le presse-papiers"));
    // The button shows a picture with no caption; the tooltip names the action.
    cmdCopy->setPicture(vb::copyButtonPicture());
    vb::setTwipsGeometry(cmdCopy, 0, 0, 495, 495);
    return cmdCopy;
}

std::optional<FrameLayout> layOutCommonFrame(vb::LessonForm& form, vb::Label* lblTitre, vb::Frame* fraCadre,
                                             vb::Frame* fraUnit, vb::Frame* fraAffichage,
                                             vb::CommandButton* cmdCopy)
{
    // Returns nothing when the host is minimised, so callers skip the rest of their layout.
    if (vb::formHost() && vb::formHost()->isMinimized())
        return std::nullopt;

    form.applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(form.width());
    const double formH = vb::pxToTwips(form.height());
    const QRectF titre = vb::twipsGeometry(lblTitre);

    FrameLayout l{};
    // A maximised window can't grow to its minimum size: widths are then held
    // at zero rather than going negative.
    l.cadreW = std::max(formW - 480, 0.0);
    l.cadreH = std::max(formH - titre.height() - 720, 120.0);
    // The frame starts 60 twips above the bottom edge of the title.
    vb::setTwipsGeometry(fraCadre, 120, titre.top() + titre.height() - 60, l.cadreW, l.cadreH);

    const QRectF unit = vb::twipsGeometry(fraUnit);
    const QRectF aff = vb::twipsGeometry(fraAffichage);
    l.unitTop = 240;
    // Right-aligned with a 120-twip margin: cadreW 11970 and a 3555-wide frame give 8295.
    l.affLeft = l.cadreW - 120 - aff.width();
    l.affTop = l.unitTop + unit.height() + 120;
    vb::setTwipsPosition(fraAffichage, l.affLeft, l.affTop);
    vb::setTwipsPosition(fraUnit, l.affLeft, l.unitTop);

    const QRectF copy = vb::twipsGeometry(cmdCopy);
    // Centred on fraUnit: a 495-twip button in the 975-twip frame sits (975 - 495) / 2 = 240 below
    // unitTop.
    vb::setTwipsPosition(cmdCopy, l.affLeft + unit.width() + 120,
                         l.unitTop + (unit.height() - copy.height()) / 2);
    return l;
}

void createTemperatureLabels(QWidget* parent, const QString& caption, const QString& value,
                             vb::Label*& lblTemperature, vb::Label*& lblValT)
{
    lblTemperature = new vb::Label(caption, parent);
    lblTemperature->setObjectName(QStringLiteral("lblTemperature"));
    lblTemperature->setAlignment(Qt::AlignHCenter);
    lblTemperature->setWordWrap(true);
    vb::setTwipsGeometry(lblTemperature, 0, 0, 1215, 390);
    lblTemperature->setAutoSize(true);
    // Fitted to its caption, so the column's left edge follows the caption's width.
    lblTemperature->fitToText();

    lblValT = new vb::Label(value, parent);
    lblValT->setObjectName(QStringLiteral("lblValT"));
    lblValT->setAlignment(Qt::AlignHCenter);
    lblValT->setTransparent(true);
    // Fixed width of 1005; the layout centres it under the caption.
    vb::setTwipsGeometry(lblValT, 0, 0, 1005, 315);
}

TemperatureColumn layOutTemperatureColumn(vb::CommandButton* cmdFiger, vb::CommandButton* cmdRAZ,
                                          vb::Label* lblTemperature, vb::Label* lblValT,
                                          QWidget* sldTemperature, double affLeft, double affTop, double affW,
                                          double affH, double unitTop, double cadreH)
{
    // The buttons go 120 twips below the display frame, with reset right-aligned to the frame's
    // edge.
    const double buttonsTop = affTop + affH + 120;
    vb::setTwipsPosition(cmdFiger, affLeft, buttonsTop);
    vb::setTwipsPosition(cmdRAZ, affLeft + affW - vb::twipsGeometry(cmdRAZ).width(), buttonsTop);

    const QRectF temp = vb::twipsGeometry(lblTemperature);
    // To the left of the display frame: affLeft 8295 with a 1215-wide caption gives 6960.
    const double tempLeft = affLeft - 120 - temp.width();
    vb::setTwipsPosition(lblTemperature, tempLeft, unitTop);
    const QRectF valT = vb::twipsGeometry(lblValT);
    const double valTop = unitTop + temp.height() + 120;
    vb::setTwipsPosition(lblValT, tempLeft + (temp.width() - valT.width()) / 2, valTop);
    const double sliderW = vb::twipsGeometry(sldTemperature).width();
    // The slider takes the height left under the two labels, with a floor of 120.
    const double sliderH = std::max(cadreH - temp.height() - valT.height() - 600, 120.0);
    vb::setTwipsGeometry(sldTemperature, tempLeft + (temp.width() - sliderW) / 2,
                         valTop + valT.height() + 120, sliderW, sliderH);
    // The caller uses these to keep the graph clear of the column.
    return {tempLeft, sliderW};
}

} // namespace radiation_windows
