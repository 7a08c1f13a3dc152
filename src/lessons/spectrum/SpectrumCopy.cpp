/*
 * Builds a strip's clipboard image by laying the rotated signature over it, makes single-colour
 * swatches, and writes pictures as BMP through a save file that replaces the target only after a
 * complete write.
 */
#include "lessons/spectrum/SpectrumCopy.h"

#include "lessons/spectrum/SpectrumRules.h"

#include "colour/Rotator.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/surface/Surface.h"

#include <QImageWriter>
#include <QSaveFile>

namespace spectrum {

QImage composeStripCopy(vb::Surface& picCopy, const QImage& strip, double left, vb::Color textColour)
{
    // The strip is set as the picture first so the signature drawn next lands on top of it.
    picCopy.setPicture(strip);
    Rotator rotator;
    rotator.setDevice(&picCopy);
    picCopy.setForeColor(textColour);
    picCopy.setFontName(QStringLiteral("Arial"));
    picCopy.setFontSize(8);
    const QString text = vb::graphSignature();
    // The angle is set before Label so the text runs upward from the reference corner given by
    // CurrentX and CurrentY.
    rotator.setAngle(90);
    picCopy.setCurrentX(left);
    picCopy.setCurrentY((75 - picCopy.TextHeight(text)) / 2);
    rotator.Label(text);
    return picCopy.Image();
}

QImage swatchImage(vb::Color colour, int sizePx)
{
    QImage out(sizePx, sizePx, QImage::Format_RGB32);
    out.fill(vb::toQRgb(colour));
    return out;
}

std::optional<QString> saveBmp(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return QStringLiteral("aucune image à enregistrer");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "BMP");
    if (!writer.write(picture)) {
        // Cancelling discards the temporary file, so an existing file at path is left untouched.
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace spectrum
