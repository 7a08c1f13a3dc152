/*
 * Tests the box opened by clicking the spectrum strip of frmSpectre: its wavelength and frequency
 * spinners, saving its swatch as a BMP through the fake file dialog, the question before replacing
 * a file, the error on a failed save, and the read-out written back to the spectrum window. The
 * fixture opens frmSpectre in a SpectrumTestHost with the fake services and a comma decimal
 * separator. clickAt moves the pointer over the strip, clicks, and runs its checks from a
 * zero-delay timer while the modal box is up. Dialog and message answers are queued on the fakes
 * beforehand and used in order.
 */
#include "SpectrumTestHost.h"

#include "lessons/spectrum/frmColorBox.h"
#include "lessons/spectrum/frmSpectre.h"

#include "colour/SpectColor.h"
#include "platform/controls/Controls.h"
#include "platform/numeric/Numeric.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class ColorBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fakes go in before the form opens, so every dialog and message box it shows is
        // answered from the queues.
        test_support::installFakeServices();
        // A French user's decimal comma must not reach the boxes or the file name.
        m_separator = vb::decimalSeparator();
        vb::setDecimalSeparator(QChar(','));
        ASSERT_TRUE(dir.isValid());
        frm = host.open<frmSpectre>(QStringLiteral("frmSpectre"));
        ASSERT_NE(frm, nullptr);
    }

    void TearDown() override { vb::setDecimalSeparator(m_separator); }

    QPointF pixelOf(double nm) const
    {
        // The y of 25 is a user-scale row of the strip; only x varies with the wavelength.
        return {double(frm->picSpectre->pixelX(nm)), double(frm->picSpectre->pixelY(25))};
    }
    // The pixel column whose wavelength is nearest `nm`, and that wavelength.
    double clickableNear(double nm) const { return frm->picSpectre->toUserX(frm->picSpectre->pixelX(nm)); }

    // Moves over the strip to `nm`, clicks there and runs `inBox` while the box is open.
    void clickAt(double nm, const std::function<void(frmColorBox*)>& inBox,
                 Qt::MouseButton button = Qt::LeftButton)
    {
        // The move comes first, as a user's pointer would, so the strip shows the pointed
        // wavelength before the click.
        sendMouse(frm->picSpectre, QEvent::MouseMove, pixelOf(nm));
        bool ran = false;
        // The box is modal, so the click does not return while it is open. The zero-delay timer
        // fires inside the box's own event loop, where activeModalWidget is the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmColorBox*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, so ran stays false and the check after
            // processEvents reports it.
            ASSERT_NE(box, nullptr);
            ran = true;
            inBox(box);
            // A box still open after inBox is closed with Cancel, so the modal loop ends and the
            // test goes on.
            if (box->isVisible())
                box->cmdCancel->click();
        });
        sendMouse(frm->picSpectre, QEvent::MouseButtonPress, pixelOf(nm), button, button);
        sendMouse(frm->picSpectre, QEvent::MouseButtonRelease, pixelOf(nm), button, Qt::NoButton);
        // Runs any events still queued, such as the timer when the click opened no box.
        QApplication::processEvents();
        EXPECT_TRUE(ran);
    }

    void setRange(int low, int high)
    {
        // The high bar goes to 780 first so the low bar is never set above the high one.
        frm->vscHighWave->setValue(780);
        frm->vscLowWave->setValue(low);
        frm->vscHighWave->setValue(high);
    }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Checks the size, then every pixel; ASSERT_EQ stops at the first wrong pixel and streams its
    // position.
    static void expectUniform(const QImage& image, vb::Color colour, QSize size)
    {
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(vb::fromQRgb(image.pixel(x, y)), colour) << x << ", " << y;
    }

    test_support::Fakes& fakes() { return test_support::fakes(); }

    QChar m_separator;
    QTemporaryDir dir;
    SpectrumTestHost host;
    frmSpectre* frm = nullptr;
};

} // namespace

TEST_F(ColorBox, SavesTheSwatchAndWritesItBack)
{
    setRange(540, 550);
    // The queued answer has no extension; the box saves to the same name with .bmp added.
    fakes().fileDialog->saveAnswers.push_back(file("545nm550THz"));
    // The click lands on a pixel column, so the wavelength picked is that column's, within 0.05 nm
    // of 545.23.
    const double x = clickableNear(545.23);
    ASSERT_NEAR(x, 545.23, 0.05);
    clickAt(545.23, [&](frmColorBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Enregistrer la couleur"));
        EXPECT_EQ(box->txtWave->Text(), "545");
        // 299792.458 / 545.23 is about 549.9 THz, shown rounded as 550.
        EXPECT_EQ(box->txtFrq->Text(), "550");
        const auto c = colour::SpectColor::WavelengthToRGB(545);
        EXPECT_EQ(box->lblRGB->Caption(),
                  QStringLiteral("R=%1 G=%2 B=%3").arg(c.Red).arg(c.Green).arg(c.Blue));
        box->cmdOK->click();
        EXPECT_FALSE(box->isVisible());
    });
    // The window keeps the column's unrounded wavelength, not the 545 shown in the box.
    EXPECT_DOUBLE_EQ(frm->WL_Sel, x);
    ASSERT_EQ(fakes().fileDialog->saveProposals.size(), 1);
    // The dialog is offered the program folder and a name of the form "545nm550THz", with a BMP
    // filter.
    EXPECT_EQ(fakes().fileDialog->saveProposals[0],
              QDir(QCoreApplication::applicationDirPath()).filePath("545nm550THz"));
    EXPECT_EQ(fakes().fileDialog->saveFilters[0], QStringLiteral("Images (*.bmp)"));

    // The file got its extension and holds the 105-pixel swatch of 545 nm.
    EXPECT_FALSE(QFile::exists(file("545nm550THz")));
    expectUniform(QImage(file("545nm550THz.bmp"), "BMP"), colour::SpectColor::WavelengthToColor(545),
                  {105, 105});

    // The spectrum window's read-out shows what was saved, without its prefixes.
    EXPECT_EQ(frm->lblWaveLength->Caption(), QStringLiteral("545 nm"));
    EXPECT_EQ(frm->lblFrq->Caption(), QStringLiteral("550 THz"));
    const auto c = colour::SpectColor::WavelengthToRGB(545);
    EXPECT_EQ(frm->lblRGB->Caption(), QStringLiteral("R=%1 G=%2 B=%3").arg(c.Red).arg(c.Green).arg(c.Blue));
    EXPECT_EQ(frm->picPixel->Point(1, 1), colour::SpectColor::WavelengthToColor(545));
    // A successful save shows no message.
    EXPECT_TRUE(fakes().message->shown.empty());

    // The next move over the strip shows the colour under the pointer again.
    sendMouse(frm->picSpectre, QEvent::MouseMove, pixelOf(548));
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 548 nm"));
}

TEST_F(ColorBox, RightClickAt550WithAnExplicitName)
{
    setRange(540, 560);
    fakes().fileDialog->saveAnswers.push_back(file("vert.bmp"));
    clickAt(
        550,
        [&](frmColorBox* box) {
            EXPECT_EQ(box->txtWave->Text(), "550");
            // 299792.458 / 550 is about 545.1 THz, shown as 545.
            EXPECT_EQ(box->txtFrq->Text(), "545");
            EXPECT_EQ(box->lblRGB->Caption(), QStringLiteral("R=163 G=255 B=0"));
            box->cmdOK->click();
        },
        Qt::RightButton);
    // The right button opens the same box, and the file is saved under the name given with its
    // extension.
    expectUniform(QImage(file("vert.bmp"), "BMP"), vb::RGB(163, 255, 0), {105, 105});
    EXPECT_EQ(frm->lblRGB->Caption(), QStringLiteral("R=163 G=255 B=0"));
    EXPECT_EQ(frm->lblWaveLength->Caption(), QStringLiteral("550 nm"));
    EXPECT_EQ(frm->lblFrq->Caption(), QStringLiteral("545 THz"));
}

TEST_F(ColorBox, ClickAtTheStartOfTheStripKeepsTheCopiedSwatch)
{
    fakes().fileDialog->saveAnswers.push_back(file("violet.bmp"));
    // No setRange here: the click is at 380, the start of the strip.
    clickAt(380, [&](frmColorBox* box) {
        EXPECT_EQ(box->txtWave->Text(), "380");
        EXPECT_EQ(box->vscWave->Value(), 380);
        EXPECT_EQ(box->lblRGB->Caption(), QStringLiteral("Codage RGB : R=97 G=0 B=97"));
        box->cmdOK->click();
    });
    // Here the read-out keeps its "Codage RGB : " prefix, and the saved image has the size of
    // picPixel's image rather than 105 × 105.
    EXPECT_EQ(frm->lblRGB->Caption(), QStringLiteral("Codage RGB : R=97 G=0 B=97"));
    EXPECT_EQ(frm->lblWaveLength->Caption(), QStringLiteral("380 nm"));
    const QImage saved(file("violet.bmp"), "BMP");
    expectUniform(saved, vb::RGB(97, 0, 97), frm->picPixel->Image().size());
}

TEST_F(ColorBox, SpinnersFollowEachOtherAndStayInRange)
{
    setRange(540, 560);
    clickAt(550, [&](frmColorBox* box) {
        // The lower arrow of the wavelength spinner raises it by 1.
        box->vscWave->qtScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(box->txtWave->Text(), "551");
        EXPECT_EQ(box->txtFrq->Text(), "544");
        EXPECT_EQ(box->vscFrq->Value(), 544);
        EXPECT_EQ(box->lblRGB->Caption(),
                  QStringLiteral("R=%1 G=255 B=0").arg(colour::SpectColor::WavelengthToRGB(551).Red));
        EXPECT_EQ(vb::fromQRgb(box->imgPixel->Picture().pixel(50, 50)),
                  colour::SpectColor::WavelengthToColor(551));

        // The frequency spinner brings the wavelength along; where the two
        // roundings disagree the other spinner does not answer back.
        box->vscFrq->setValue(532); // 563.52 nm
        EXPECT_EQ(box->txtFrq->Text(), "532");
        // 299792.458 / 532 is 563.52 nm, rounded to 564, and the frequency spinner stays at 532.
        EXPECT_EQ(box->txtWave->Text(), "564");
        EXPECT_EQ(box->vscFrq->Value(), 532);

        // 384 THz is 780.7 nm: the wavelength spinner stops at its maximum.
        box->vscFrq->setValue(384);
        EXPECT_EQ(box->txtFrq->Text(), "384");
        EXPECT_EQ(box->vscWave->Value(), 780);
        EXPECT_EQ(box->txtWave->Text(), "780");
        EXPECT_EQ(box->lblRGB->Caption(), QStringLiteral("R=97 G=0 B=0"));

        box->vscWave->setValue(780); // equal: nothing runs
        EXPECT_EQ(box->txtFrq->Text(), "384");
    });
    // Only Cancel was used, so no save was proposed.
    EXPECT_TRUE(fakes().fileDialog->saveProposals.isEmpty());
}

TEST_F(ColorBox, CancelledDialogAndCancelLeaveEverythingAsItWas)
{
    setRange(540, 560);
    clickAt(550, [&](frmColorBox* box) {
        box->cmdOK->click(); // no answer queued: the save dialog is cancelled
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        box->cmdCancel->click();
        EXPECT_FALSE(box->isVisible());
    });
    // The dialog was still offered a name once, and since it was cancelled the folder stays empty.
    EXPECT_EQ(fakes().fileDialog->saveProposals.size(), 1);
    // The strip's read-out keeps its prefix, as it was set by the pointer move.
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 550 nm"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ColorBox, CompletedNameAsksBeforeReplacingAFile)
{
    setRange(540, 560);
    const QString target = file("swatch.bmp");
    {
        QFile existing(target);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    // Two dialog answers and two message answers are queued; each OK click uses one of each, No
    // first and then Yes.
    fakes().fileDialog->saveAnswers.push_back(file("swatch"));
    fakes().message->answers.push_back(vb::vbNo);
    fakes().fileDialog->saveAnswers.push_back(file("swatch"));
    fakes().message->answers.push_back(vb::vbYes);
    clickAt(550, [&](frmColorBox* box) {
        box->cmdOK->click(); // No: nothing written, the box stays
        EXPECT_TRUE(box->isVisible());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        box->cmdOK->click(); // Yes: replaced
    });
    ASSERT_EQ(fakes().message->shown.size(), 2u);
    // The question is a Yes/No exclamation that names the completed path in native separators.
    EXPECT_EQ(fakes().message->shown[0].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_TRUE(fakes().message->shown[0].prompt.contains(QDir::toNativeSeparators(target)));
    expectUniform(QImage(target, "BMP"), vb::RGB(163, 255, 0), {105, 105});
    EXPECT_EQ(frm->lblWaveLength->Caption(), QStringLiteral("550 nm"));

    // A name the dialog returned with its extension was confirmed by the dialog itself.
    fakes().message->shown.clear();
    // An answer that already has .bmp gets no question from the box, since the dialog asked
    // already.
    fakes().fileDialog->saveAnswers.push_back(target);
    clickAt(545, [&](frmColorBox* box) { box->cmdOK->click(); });
    EXPECT_TRUE(fakes().message->shown.empty());
    expectUniform(QImage(target, "BMP"), colour::SpectColor::WavelengthToColor(545), {105, 105});
}

TEST_F(ColorBox, FailedSaveShowsAnErrorAndChangesNothing)
{
    setRange(540, 560);
    // The folders in this path do not exist, so writing the file fails.
    const QString bad = file("missing/folder/x.bmp");
    fakes().fileDialog->saveAnswers.push_back(bad);
    clickAt(550, [&](frmColorBox* box) {
        box->cmdOK->click();
        EXPECT_TRUE(box->isVisible());
    });
    ASSERT_EQ(fakes().message->shown.size(), 1u);
    const auto& shown = fakes().message->shown[0];
    // The error is shown as a critical run-time error, number 75. It names the path and the box's
    // OK handler, and neither the file nor the read-out changes.
    EXPECT_EQ(shown.title, QString::fromUtf8("Erreur d'exécution"));
    EXPECT_EQ(shown.style, vb::vbCritical);
    EXPECT_TRUE(shown.prompt.startsWith(QString::fromUtf8("Erreur n°75 : ")));
    EXPECT_TRUE(shown.prompt.contains(QDir::toNativeSeparators(bad)));
    EXPECT_TRUE(
        shown.prompt.endsWith(QStringLiteral("dans la procédure cmdOK_Click du module frmColorBox.")));
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 550 nm"));
}
