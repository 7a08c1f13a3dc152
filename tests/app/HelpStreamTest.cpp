// The help file's compressed section as the program expands it: the built
// file's pages as their sources, files of many frames compiled by the test, and
// the compressed bytes changed or cut short, each opened with the real engine.

#include "HelpFileFixture.h"

#include "platform/formats/ChmArchive.h"
#include "platform/formats/ChmLayout.h"

#include <QDir>
#include <QTextBrowser>
#include <QtEndian>

#include <random>

using test_support::CraftedHelp;
using test_support::readFile;
using test_support::u32At;
using test_support::writeFile;

namespace {

// Words of a made-up language, drawn with a fixed seed: text that compresses
// as pages do, but never twice the same.
QString wordsOf(std::mt19937& random, int count)
{
    static const char* const syllables[] = {"lu",   "mi",  "è",   "re",   "co", "ul", "eur",
                                            "spé",  "tre", "ton", "ali",  "sa", "tu", "ra",
                                            "tion", "pho", "to",  "chro", "ma", "ï"};
    std::uniform_int_distribution<int> syllable(0, 19), length(1, 4);
    QString text;
    for (int w = 0; w < count; ++w) {
        if (w)
            text += w % 13 == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
        for (int s = length(random); s > 0; --s)
            text += QString::fromUtf8(syllables[syllable(random)]);
    }
    return text;
}

} // namespace

TEST(HelpStream, TheBuiltFileHoldsEachSourceFileAsItIs)
{
    const vb::ChmArchive archive(QStringLiteral(VESPAL_BUILT_HELP_FILE));
    ASSERT_TRUE(archive.isOpen());
    const QDir sources(QStringLiteral(VESPAL_HELP_SOURCES));
    const QStringList names =
        sources.entryList({QStringLiteral("*.html"), QStringLiteral("*.hhc"), QStringLiteral("*.hhk")},
                          QDir::Files, QDir::Name);
    ASSERT_GT(names.size(), 3);
    QStringList pages;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray source = readFile(sources.filePath(name));
        ASSERT_FALSE(source.isEmpty());
        EXPECT_EQ(archive.object(QLatin1Char('/') + name), source);
        if (name.endsWith(QLatin1String(".html")))
            pages << QLatin1Char('/') + name;
    }
    QStringList stored = archive.pages();
    stored.sort();
    EXPECT_EQ(stored, pages);
}

TEST_F(HelpFileTest, AFileOfManyFramesReadsBackWhole)
{
    // Pages enough for many frames of the compressed section, so that the
    // decoder starts afresh several times and meets blocks of every kind the
    // compiler writes; pictures among them.
    std::mt19937 random(30);
    CraftedHelp help;
    QMap<QString, QByteArray> files;
    // The compiler takes the pictures a page shows.
    files.insert(QStringLiteral("index.html"),
                 test_support::pageOf(QStringLiteral("Accueil"),
                                      QStringLiteral("<p>Accueil</p><p><img src=\"bruit_0.png\"><img "
                                                     "src=\"bruit_1.png\"><img src=\"bruit_2.png\"></p>")));
    for (int i = 0; i < 300; ++i)
        files.insert(QStringLiteral("page_%1.html").arg(i, 3, 10, QLatin1Char('0')),
                     test_support::pageOf(QStringLiteral("Page %1").arg(i),
                                          QStringLiteral("<p>%1</p>").arg(wordsOf(random, 40 + i % 200))));
    for (int i = 0; i < 3; ++i) {
        QByteArray noise(20000 + 7 * i, Qt::Uninitialized);
        for (char& c : noise)
            c = static_cast<char>(random());
        files.insert(QStringLiteral("bruit_%1.png").arg(i), noise);
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        help.addFile(it.key(), it.value());
    const QString made = help.compile();
    ASSERT_FALSE(made.isEmpty());

    const std::optional<vb::ChmLayout> layout = vb::checkChmLayout(readFile(made));
    ASSERT_TRUE(layout.has_value());
    const std::size_t frames = layout->frameBounds.size() - 1;
    EXPECT_GT(frames, 4 * layout->framesPerReset);

    const vb::ChmArchive archive(made);
    ASSERT_TRUE(archive.isOpen());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(archive.object(QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();

    // The engine opens it, from the menu, beside two lessons.
    ASSERT_TRUE(QFile::copy(made, helpFile()));
    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    EXPECT_TRUE(shown().empty());
    ASSERT_NE(helpWindow(), nullptr);
    auto* topic = helpWindow()->findChild<QTextBrowser*>(QStringLiteral("topic"));
    ASSERT_NE(topic, nullptr);
    EXPECT_TRUE(topic->toPlainText().contains(QStringLiteral("Accueil")));
}

namespace {

// A help file's compressed section: where its bytes and its frames lie in the
// file, and the reset table's fields that say so.
struct Section {
    qsizetype offset = 0;              // the compressed bytes' first
    std::vector<std::uint64_t> bounds; // frame starts among them, then the end
    qsizetype lengthField = 0;         // the reset table's compressed length
    qsizetype startsField = 0;         // its first frame start
    qsizetype startCount = 0;
};

Section sectionOf(const QByteArray& file)
{
    Section s;
    const std::optional<vb::ChmLayout> layout = vb::checkChmLayout(file);
    const test_support::StoredObject table = test_support::storedObject(file, test_support::kResetTable);
    if (!layout || !layout->compressed || table.data < 0)
        return s;
    s.offset = static_cast<qsizetype>(layout->compressedOffset);
    s.bounds = layout->frameBounds;
    s.lengthField = table.data + 24;
    s.startsField = table.data + u32At(file, table.data + 12);
    s.startCount = u32At(file, table.data + 4);
    return s;
}

// The file with its compressed bytes said to end at `cut`: later frames start
// there, with nothing left.
QByteArray cutAt(const QByteArray& file, const Section& s, std::uint64_t cut)
{
    QByteArray bytes = file;
    qToLittleEndian<quint64>(cut, bytes.data() + s.lengthField);
    for (qsizetype i = 0; i < s.startCount; ++i)
        if (u32At(bytes, s.startsField + 8 * i) > cut)
            qToLittleEndian<quint64>(cut, bytes.data() + s.startsField + 8 * i);
    return bytes;
}

// A small help file of three frames: 300 short pages, compiled once.
const QByteArray& smallFile()
{
    static const QByteArray file = [] {
        CraftedHelp help;
        help.addFile(QStringLiteral("index.html"),
                     test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Accueil</p>")));
        for (int i = 0; i < 300; ++i)
            help.addFile(
                QStringLiteral("lecon_au_nom_assez_long_%1.html").arg(i, 3, 10, QLatin1Char('0')),
                test_support::pageOf(QStringLiteral("Leçon %1").arg(i), QStringLiteral("<p>Leçon</p>")));
        const QString made = help.compile();
        return made.isEmpty() ? QByteArray() : readFile(made);
    }();
    return file;
}

} // namespace

// Each file opened with the real engine either opens or is refused with its message.
class HelpStreamChangesSweep : public HelpFileChangesSweep {
protected:
    void SetUp() override
    {
        HelpFileChangesSweep::SetUp();
        builtSection = sectionOf(built);
        ASSERT_GE(builtSection.bounds.size(), 4u);
        smallSection = sectionOf(smallFile());
        ASSERT_GE(smallSection.bounds.size(), 3u);
    }
    // Every byte of the small file's frame `index`, changed in turn.
    void everyByteOfFrame(std::size_t index)
    {
        const qsizetype from = smallSection.offset + static_cast<qsizetype>(smallSection.bounds[index]);
        const qsizetype to = smallSection.offset + static_cast<qsizetype>(smallSection.bounds[index + 1]);
        expectEachOpensOrIsRefused(smallFile(), everyByte(smallFile(), from, to));
    }
    // The file cut short at each frame's start, end and middle. A cut before
    // the last frame takes bytes the pages need: the file is refused. In the last
    // frame the cut may fall among the bytes that only fill the frame.
    void cutsAtEveryFrameBoundary(const QByteArray& file, const Section& s)
    {
        std::vector<std::uint64_t> cuts;
        for (std::size_t i = 1; i < s.bounds.size(); ++i)
            for (const std::uint64_t cut :
                 {s.bounds[i - 1], s.bounds[i - 1] + 1, (s.bounds[i - 1] + s.bounds[i]) / 2, s.bounds[i] - 1})
                cuts.push_back(cut);
        int opened = 0;
        expectEachOpensOrIsRefused(
            cuts.size(), [&](std::size_t i) { return cutAt(file, s, cuts[i]); },
            [&](std::size_t i) { return "cut at " + std::to_string(cuts[i]); }, opened);
        const std::uint64_t lastStart = s.bounds[s.bounds.size() - 2];
        for (const std::uint64_t cut : cuts) {
            if (cut >= lastStart)
                continue;
            SCOPED_TRACE(cut);
            ASSERT_TRUE(writeFile(helpFile(), cutAt(file, s, cut)));
            EXPECT_FALSE(vb::ChmArchive(helpFile()).isOpen());
        }
    }

    Section builtSection;
    Section smallSection;
};

TEST_F(HelpStreamChangesSweep, EveryByteOfTheFirstFrame)
{
    everyByteOfFrame(0);
}

TEST_F(HelpStreamChangesSweep, EveryByteOfTheSecondFrame)
{
    everyByteOfFrame(1);
}

TEST_F(HelpStreamChangesSweep, ASampleOfChangesOfOneAndOfSeveralBytes)
{
    const qsizetype from = builtSection.offset;
    const qsizetype to = builtSection.offset + static_cast<qsizetype>(builtSection.bounds.back());
    std::mt19937 random(30);
    std::uniform_int_distribution<qsizetype> place(from, to - 1);
    std::uniform_int_distribution<int> anyByte(0, 255), runLength(2, 16), spread(1, 4000);
    // Each change: one byte, a run of bytes, or a few bytes scattered over frames.
    std::vector<std::vector<std::pair<qsizetype, char>>> changes;
    for (int i = 0; i < 450; ++i) {
        std::vector<std::pair<qsizetype, char>> c;
        const qsizetype at = place(random);
        const int kind = i % 3;
        const int count = kind == 0 ? 1 : runLength(random);
        for (int k = 0; k < count; ++k) {
            const qsizetype where = std::min(to - 1, kind == 2 ? at + spread(random) : at + k);
            c.push_back({where, static_cast<char>(anyByte(random))});
        }
        changes.push_back(std::move(c));
    }
    int opened = 0;
    expectEachOpensOrIsRefused(
        changes.size(),
        [&](std::size_t i) {
            QByteArray bytes = built;
            for (const auto& [at, value] : changes[i])
                bytes[at] = value;
            return bytes;
        },
        [&](std::size_t i) {
            return "change " + std::to_string(i) + " at " + std::to_string(changes[i][0].first);
        },
        opened);
}

TEST_F(HelpStreamChangesSweep, CutShortAtEveryFrameBoundary)
{
    {
        SCOPED_TRACE("the built file");
        cutsAtEveryFrameBoundary(built, builtSection);
    }
    {
        SCOPED_TRACE("a small file");
        cutsAtEveryFrameBoundary(smallFile(), smallSection);
    }
}
