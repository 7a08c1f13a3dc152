/*
 * Tests the colour-vision lesson. It checks what each plate reads for normal, protan and deutan
 * viewers, that the plate pictures are fixed, and that each figure's dots stand out or fade under
 * a simulated dichromat. It also checks the plate draw, the answer texts and the window. linear
 * feeds seen, which feeds contrast, while reading works from a plate's design alone. The window
 * tests queue fake random values before each draw, so the plate numbers are known.
 */
#include "CharacteristicsMenuHost.h"

#include "lessons/characteristics/Dalton.h"
#include "lessons/characteristics/frmDalton.h"
#include "platform/controls/Controls.h"
#include "platform/resources/Resources.h"
#include "resources/IshiharaPlates.h"

#include <array>
#include <cmath>
#include <map>

using characteristics_test::MenuHost;
using characteristics_test::settle;
using test_support::fakes;

namespace {

// ---- Dichromat simulation (Vienot, Brettel and Mollon, 1999) -------------------

using Vec = std::array<double, 3>;

// Undoes the sRGB transfer curve: values up to about 10 of 255 are scaled linearly and the rest
// raised to the power 2.4. 0 gives 0 and 255 gives 1.0.
double linear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

enum class Vision { Normal, Protan, Deutan };

// Normal vision returns linear RGB as it is. For a dichromat, the colour goes to cone responses,
// the missing response is rebuilt from the other two, and the result goes back to linear RGB.
Vec seen(QRgb colour, Vision vision)
{
    const Vec rgb = {linear(qRed(colour)), linear(qGreen(colour)), linear(qBlue(colour))};
    if (vision == Vision::Normal)
        return rgb;
    Vec lms = {17.8824 * rgb[0] + 43.5161 * rgb[1] + 4.11935 * rgb[2],
               3.45565 * rgb[0] + 27.1554 * rgb[1] + 3.86714 * rgb[2],
               0.0299566 * rgb[0] + 0.184309 * rgb[1] + 1.46709 * rgb[2]};
    // Protan rebuilds the first response from the second and third, and deutan rebuilds the second
    // from the first and third.
    if (vision == Vision::Protan)
        lms[0] = 2.02344 * lms[1] - 2.52581 * lms[2];
    else
        lms[1] = 0.494207 * lms[0] + 1.24827 * lms[2];
    return {0.0809444479 * lms[0] - 0.130504409 * lms[1] + 0.116721066 * lms[2],
            -0.0102485335 * lms[0] + 0.0540193266 * lms[1] - 0.113614708 * lms[2],
            -0.000365296938 * lms[0] - 0.00412161469 * lms[1] + 0.693511405 * lms[2]};
}

// How well a figure's dots stand out of the ground's: the distance between the
// mean colours over the spread of the dots about their means.
double contrast(const std::vector<app_resources::PlateDot>& dots, unsigned figure, Vision vision)
{
    // Index 0 collects ground dots and index 1 the figure's dots.
    Vec sum[2] = {};
    int count[2] = {};
    std::vector<std::pair<int, Vec>> all;
    for (const auto& d : dots) {
        int group = -1;
        // A zero mask is ground, and a mask of exactly this figure's bit belongs to the figure.
        // Dots of other figures, or of several figures, join neither group.
        if (d.figures == 0)
            group = 0;
        else if (d.figures == (1u << figure))
            group = 1;
        if (group < 0)
            continue;
        const Vec c = seen(d.colour, vision);
        for (int i = 0; i < 3; ++i)
            sum[group][size_t(i)] += c[size_t(i)];
        ++count[group];
        all.push_back({group, c});
    }
    // With no ground dots or no figure dots the result is 0, so the means are never taken over an
    // empty group.
    if (count[0] == 0 || count[1] == 0)
        return 0;
    Vec mean[2];
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 3; ++i)
            mean[g][size_t(i)] = sum[g][size_t(i)] / count[g];
    double spread = 0;
    for (const auto& [g, c] : all)
        for (int i = 0; i < 3; ++i)
            spread += std::pow(c[size_t(i)] - mean[g][size_t(i)], 2);
    // The spread is the root mean square distance of each kept dot from its own group's mean,
    // pooled over both groups.
    spread = std::sqrt(spread / double(all.size()));
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance += std::pow(mean[1][size_t(i)] - mean[0][size_t(i)], 2);
    // For example, means 0.3 apart with a spread of 0.06 give a contrast of 5.
    return std::sqrt(distance) / spread;
}

// What each kind of viewer reads on a plate, from its design: the figures
// that stay for that viewer, digits in the order of their places.
QString reading(const app_resources::PlateDesign& d, Vision vision)
{
    using K = app_resources::FigureKind;
    // Digits are keyed by slot so they come out in place order. A two-digit figure at slot 0 fills
    // slots 0 and 1, and a later figure on the same slot replaces the earlier digit.
    std::map<int, QChar> digits;
    for (const auto& f : d.figures) {
        bool seenBy = true;
        switch (f.kind) {
        case K::Everyone:
            break;
        case K::ProtanInvisible:
            seenBy = vision != Vision::Protan;
            break;
        case K::DeutanInvisible:
            seenBy = vision != Vision::Deutan;
            break;
        case K::RedGreen:
            seenBy = vision == Vision::Normal;
            break;
        case K::DichromatsOnly:
            seenBy = vision != Vision::Normal;
            break;
        }
        // Hidden figures add nothing, so a plate with every figure hidden reads as an empty
        // string.
        if (seenBy)
            for (int i = 0; i < f.digits.size(); ++i)
                digits[f.slot + i] = f.digits[i];
    }
    QString out;
    for (const auto& [slot, digit] : digits)
        out += digit;
    return out;
}

} // namespace

TEST(IshiharaPlates, FiguresReadAsTheAnswersSay)
{
    const struct {
        int plate;
        const char* normal;
        const char* protan;
        const char* deutan;
    } table[] = {
        {1, "35", "5", "3"},   {2, "12", "12", "12"}, {3, "8", "3", "3"},   {4, "6", "5", "5"},
        {5, "29", "70", "70"}, {6, "57", "35", "35"}, {7, "5", "2", "2"},   {8, "3", "5", "5"},
        {9, "15", "17", "17"}, {10, "6", "", ""},     {11, "97", "", ""},   {12, "73", "", ""},
        {13, "", "5", "5"},    {14, "", "2", "2"},    {15, "", "45", "45"}, {16, "42", "2", "4"},
    };
    for (const auto& row : table) {
        const auto& d = app_resources::plateDesign(row.plate);
        EXPECT_EQ(reading(d, Vision::Normal), QString::fromLatin1(row.normal)) << row.plate;
        EXPECT_EQ(reading(d, Vision::Protan), QString::fromLatin1(row.protan)) << row.plate;
        EXPECT_EQ(reading(d, Vision::Deutan), QString::fromLatin1(row.deutan)) << row.plate;
        // and the answer shown for the plate names what normal vision reads
        const QString answer = Dalton::reponse(row.plate);
        // A normal reading must appear after a space and before a full stop, as " 35." for plate
        // 1. An empty reading must bring the words saying no digit is seen.
        if (*row.normal)
            EXPECT_TRUE(answer.contains(QStringLiteral(" %1.").arg(QString::fromLatin1(row.normal))))
                << row.plate;
        else
            EXPECT_TRUE(answer.contains(QStringLiteral("aucun chiffre"))) << row.plate;
    }
}

// Every plate must be about 256 to 265 pixels each way, 24-bit, white at opposite corners and made
// of more than 300 dots.
TEST(IshiharaPlates, PicturesAreFixedDotsOnWhite)
{
    for (int n = 1; n <= app_resources::kIshiharaPlateCount; ++n) {
        const QImage plate = app_resources::ishiharaPlate(n);
        EXPECT_GE(plate.width(), 256) << n;
        EXPECT_LE(plate.width(), 265) << n;
        EXPECT_GE(plate.height(), 252) << n;
        EXPECT_LE(plate.height(), 265) << n;
        EXPECT_EQ(plate.depth(), 24) << n;
        EXPECT_EQ(plate.pixel(0, 0), qRgb(255, 255, 255)) << n;
        EXPECT_EQ(plate.pixel(plate.width() - 1, plate.height() - 1), qRgb(255, 255, 255)) << n;
        EXPECT_GT(app_resources::plateDots(n).size(), 300u) << n;
    }
    // the same plate at every start
    EXPECT_EQ(app_resources::ishiharaPlate(5), app_resources::ishiharaPlate(5));
    // Plate 5 loaded twice compares equal, so it is built the same each time, and plate 6 must
    // differ from it.
    EXPECT_NE(app_resources::ishiharaPlate(5), app_resources::ishiharaPlate(6));
}

TEST(IshiharaPlates, FiguresFadeOrShowUnderADichromatSimulation)
{
    using K = app_resources::FigureKind;
    for (int n = 1; n <= app_resources::kIshiharaPlateCount; ++n) {
        const auto& design = app_resources::plateDesign(n);
        const auto dots = app_resources::plateDots(n);
        // Figure index f matches bit f of each dot's figure mask, as contrast expects.
        for (size_t f = 0; f < design.figures.size(); ++f) {
            const double normal = contrast(dots, unsigned(f), Vision::Normal);
            const double protan = contrast(dots, unsigned(f), Vision::Protan);
            const double deutan = contrast(dots, unsigned(f), Vision::Deutan);
            const std::string what =
                "plate " + std::to_string(n) + " figure " + design.figures[f].digits.toStdString();
            // Thresholds are mostly fractions of the normal contrast: a figure fades when the
            // simulated contrast drops below that fraction, and shows when it stays above it.
            switch (design.figures[f].kind) {
            case K::Everyone:
                EXPECT_GT(normal, 2.0) << what;
                EXPECT_GT(protan, 0.25 * normal) << what;
                EXPECT_GT(deutan, 0.2 * normal) << what;
                break;
            case K::ProtanInvisible:
                EXPECT_GT(normal, 1.5) << what;
                EXPECT_LT(protan, 0.15 * normal) << what;
                break;
            case K::DeutanInvisible:
                EXPECT_GT(normal, 1.5) << what;
                EXPECT_LT(deutan, 0.15 * normal) << what;
                break;
            case K::RedGreen:
                EXPECT_GT(normal, 1.5) << what;
                EXPECT_LT(protan, 0.5 * normal) << what;
                EXPECT_LT(deutan, 0.5 * normal) << what;
                break;
            case K::DichromatsOnly:
                EXPECT_GT(protan, 1.2 * normal) << what;
                EXPECT_GT(deutan, 1.2 * normal) << what;
                break;
            }
        }
    }
    // plates 1 and 16: each dichromat keeps the digit the other loses
    for (int n : {1, 16}) {
        const auto dots = app_resources::plateDots(n);
        // On these plates, figure 1 must stand out more than five times better than figure 0 for a
        // protan, and the reverse for a deutan.
        EXPECT_GT(contrast(dots, 1, Vision::Protan), 5 * contrast(dots, 0, Vision::Protan)) << n;
        EXPECT_GT(contrast(dots, 0, Vision::Deutan), 5 * contrast(dots, 1, Vision::Deutan)) << n;
    }
    // plates 13 to 15: hidden from normal vision
    for (int n : {13, 14, 15}) {
        const auto dots = app_resources::plateDots(n);
        // Figure 0 barely parts from the ground for normal vision (under 0.5), yet a protan sees
        // it more than twice as well.
        EXPECT_LT(contrast(dots, 0, Vision::Normal), 0.5) << n;
        EXPECT_GT(contrast(dots, 0, Vision::Protan), 2 * contrast(dots, 0, Vision::Normal)) << n;
    }
}

// A draw r maps to 15r + 1, rounded half to even. Plates 1 and 16 get half-width intervals, so
// each takes 1/30 of draws, and the fourteen middle plates take 1/15 each.
TEST(Dalton, PlateDrawFavoursTheMiddlePlates)
{
    EXPECT_EQ(Dalton::tirePlanche(0.0f, 16), 1);
    EXPECT_EQ(Dalton::tirePlanche(0.5f, 16), 8); // 8.5 goes to the even 8
    EXPECT_EQ(Dalton::tirePlanche(0.9999f, 16), 16);
    // Slot 0 is there to catch any draw below plate 1.
    std::array<int, 17> counts{};
    constexpr int kSteps = 300000;
    // The steps sweep r evenly over [0, 1), so each plate's count tracks the width of its
    // interval.
    for (int i = 0; i < kSteps; ++i)
        ++counts[size_t(Dalton::tirePlanche(float(i) / kSteps, 16))];
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(counts[1] / double(kSteps), 1 / 30.0, 1e-3);
    EXPECT_NEAR(counts[16] / double(kSteps), 1 / 30.0, 1e-3);
    for (int n = 2; n <= 15; ++n)
        EXPECT_NEAR(counts[size_t(n)] / double(kSteps), 1 / 15.0, 1e-3) << n;
}

// Answers share an opening for normal vision and use CRLF blank lines between parts. Plates 1 and
// 16 add separate protan and deutan lines.
TEST(Dalton, AnswersTexts)
{
    const QString N = QStringLiteral("Les sujets ayant une vision chromatique normale doivent lire");
    EXPECT_EQ(Dalton::reponse(2), QStringLiteral("Tout le monde doit pouvoir lire le nombre 12."));
    EXPECT_EQ(
        Dalton::reponse(1),
        N + QString::fromUtf8(" le nombre 35.\r\n\r\nLes sujets atteints de protanopie lisent seulement le "
                              "chiffre 5.\r\n\r\n Les deutéranopes lisent seulement le chiffre 3."));
    EXPECT_EQ(
        Dalton::reponse(16),
        N + QString::fromUtf8(" le nombre 42.\r\n\r\nLes sujets atteints de protanopie lisent seulement le "
                              "chiffre 2.\r\n\r\n Les deutéranopes lisent seulement le chiffre 4."));
    EXPECT_EQ(Dalton::reponse(5),
              N + QString::fromUtf8(" le nombre 29.\r\n\r\nLes sujets présentant une déficience "
                                    "rouge-vert lisent le nombre 70."));
    EXPECT_EQ(Dalton::reponse(11), N + QString::fromUtf8(" le nombre 97.\r\n\r\nLes sujets présentant une "
                                                         "déficience chromatique ne perçoivent rien."));
    EXPECT_EQ(Dalton::reponse(15),
              QString::fromUtf8(
                  "Les sujets ayant une vision chromatique normale ne perçoivent aucun chiffre.\r\n\r\n"
                  "Les sujets présentant une déficience rouge-vert perçoivent le nombre 45."));
    // Plates 3 to 15 have exactly one blank-line break, between the normal reading and the
    // deficient one.
    for (int n = 3; n <= 15; ++n)
        EXPECT_EQ(Dalton::reponse(n).count(QStringLiteral("\r\n\r\n")), 1) << n;
}

namespace {

class DaltonWindow : public MenuHost {
protected:
    // Values are queued before opening because the form draws its first plate while loading; 0.0
    // gives plate 1.
    void open(std::deque<float> randoms)
    {
        fakes().random->values = std::move(randoms);
        frm = openFrom<frmDalton>("Mnu_Color", 7, "frmDalton");
        ASSERT_NE(frm, nullptr);
    }
    frmDalton* frm = nullptr;
};

} // namespace

TEST_F(DaltonWindow, DrawsAPlateAndShowsItsAnswer)
{
    open({0.0f});
    EXPECT_EQ(frm->Caption(), QStringLiteral("Dichromatisme"));
    EXPECT_EQ(fakes().random->randomizes, 1);
    // All 16 plates are held in the form's image list.
    EXPECT_EQ(frm->imlIshi.size(), 16);
    EXPECT_EQ(frm->PlancheCourante, 1);
    EXPECT_EQ(frm->imgIshi->Picture(), app_resources::ishiharaPlate(1));
    EXPECT_EQ(frm->imgIshi->size(), app_resources::ishiharaPlate(1).size());
    EXPECT_TRUE(frm->lblReponse->isHidden());
    // The hidden answer label takes the plate picture's size and follows it on each new plate.
    EXPECT_EQ(frm->lblReponse->size(), frm->imgIshi->size());
    // The frame holding the plate is a fixed 621 by 441.
    EXPECT_EQ(frm->fraCadre->size(), QSize(621, 441));

    frm->cmdReponse->click();
    EXPECT_FALSE(frm->lblReponse->isHidden());
    EXPECT_EQ(frm->lblReponse->Caption(), Dalton::reponse(1));

    // another plate: 15 x 0.5 + 1 = 8.5 gives plate 8; the answer is hidden again
    fakes().random->values = {0.5f};
    frm->cmdNext->click();
    EXPECT_EQ(frm->PlancheCourante, 8);
    EXPECT_EQ(frm->imgIshi->Picture(), app_resources::ishiharaPlate(8));
    EXPECT_TRUE(frm->lblReponse->isHidden());
    EXPECT_EQ(frm->lblReponse->size(), app_resources::ishiharaPlate(8).size());
    // The count stays at one: drawing another plate does not seed the generator again.
    EXPECT_EQ(fakes().random->randomizes, 1);
    frm->cmdReponse->click();
    EXPECT_EQ(frm->lblReponse->Caption(), Dalton::reponse(8));

    // the same plate may come again
    fakes().random->values = {0.5f};
    // A draw can repeat the current plate, and the answer is hidden again anyway.
    frm->cmdNext->click();
    EXPECT_EQ(frm->PlancheCourante, 8);
    EXPECT_TRUE(frm->lblReponse->isHidden());

    // the frame keeps its size, centred under the title
    const QRect title = frm->lblTitre->geometry();
    // The frame's centre must sit within 2 pixels of half the form's width less 16.
    EXPECT_NEAR(frm->fraCadre->geometry().center().x(), (frm->width() - 16) / 2, 2);
    EXPECT_GE(frm->fraCadre->y(), title.bottom());

    // Unloading the form outside the menu still unchecks its menu item.
    vb::Forms::unload(QStringLiteral("frmDalton"));
    settle();
    EXPECT_FALSE(frame->menuItem(QStringLiteral("Mnu_Color"), 7)->isChecked());
}
