// Writes the help files that found faults in the help reader into the format
// readers' corpus (see support/FormatCorpus.h), made as the tests that found
// them make them, from a small help file rather than the program's own.

#include "CraftedHelp.h"
#include "platform/formats/ChmArchive.h"
#include "support/FormatCorpus.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using test_support::CraftedHelp;

TEST(HelpCorpus, DISABLED_WriteFormatCorpus)
{
    CraftedHelp small;
    small.addFile(QStringLiteral("index.html"),
                  test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Clarté</p>")));
    small.addFile(QStringLiteral("teinte.html"),
                  test_support::pageOf(QStringLiteral("Teinte"), QStringLiteral("<p>Teinte</p>")));
    const auto entries = test_support::sitemapOf({{QStringLiteral("Accueil"), QStringLiteral("index.html")},
                                                  {QStringLiteral("Teinte"), QStringLiteral("teinte.html")}});
    small.setContents(entries);
    small.setIndex(entries);
    const QByteArray file = test_support::readFile(small.compile());
    ASSERT_FALSE(file.isEmpty());
    const auto control = test_support::storedObject(file, test_support::kControlData);
    ASSERT_GT(control.entrySection, 0);
    const auto changed = [&file](qsizetype at, char value) {
        QByteArray bytes = file;
        bytes[at] = value;
        return bytes;
    };
    QByteArray selfChained = file;
    selfChained.replace(test_support::directoryReadRanges(file).value(1).first + 16, 4, QByteArray(4, '\0'));

    // Contents nested each in the one before, and an index, both longer than
    // what is read of them.
    CraftedHelp deep;
    test_support::setLongLists(deep, vb::kMaxSitemapEntries + 1);

    // A project that lists its contents and index among its files: the
    // compiler stores each of them twice. Then the second contents entry made
    // to start one byte further on: other bytes under the same name.
    QTemporaryDir project;
    ASSERT_TRUE(project.isValid());
    const auto put = [&project](const char* name, const QByteArray& bytes) {
        return test_support::writeFile(project.filePath(QString::fromLatin1(name)), bytes);
    };
    ASSERT_TRUE(
        put("index.html", test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Accueil</p>"))));
    ASSERT_TRUE(
        put("toc.hhc", test_support::sitemapOf({{QStringLiteral("Accueil"), QStringLiteral("index.html")}})));
    ASSERT_TRUE(
        put("idx.hhk", test_support::sitemapOf({{QStringLiteral("Accueil"), QStringLiteral("index.html")}})));
    ASSERT_TRUE(put("essai.hhp",
                    "[OPTIONS]\nCompiled file=essai.chm\nContents file=toc.hhc\nIndex file=idx.hhk\n"
                    "Default topic=index.html\nLanguage=0x40c French\nTitle=Essai\n\n"
                    "[FILES]\nindex.html\ntoc.hhc\nidx.hhk\n"));
    const QByteArray twice = test_support::readFile(test_support::compileHelpProject(
        project.path(), QStringLiteral("essai.hhp"), QStringLiteral("essai.chm")));
    const auto first = test_support::storedObject(twice, "/toc.hhc");
    const auto second = test_support::storedObject(twice, "/toc.hhc", first.entrySection);
    ASSERT_GT(second.entrySection, 0);
    QByteArray twiceDisagreeing = twice;
    twiceDisagreeing[second.entryStartLast] = char(twiceDisagreeing[second.entryStartLast] ^ 1);

    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"opens-two-pages.chm", file},
        {"refused-compressed-control-data.chm", changed(control.entrySection, '\x47')},
        {"refused-control-data-read-from-elsewhere.chm", changed(control.entryStartLast, 0)},
        {"refused-control-data-of-another-version.chm", changed(control.data + 8, '\x47')},
        {"refused-control-data-version-high-byte.chm", changed(control.data + 11, '\x47')},
        {"refused-directory-chunk-followed-by-itself.chm", selfChained},
        {"refused-cut-to-half-its-length.chm", file.left(file.size() / 2)},
        {"refused-one-byte.chm", QByteArray(1, 'I')},
        {"opens-contents-and-index-longer-than-read.chm", test_support::readFile(deep.compile())},
        {"opens-contents-and-index-listed-twice.chm", twice},
        {"refused-contents-listed-twice-for-other-bytes.chm", twiceDisagreeing},
    };
    for (const auto& f : files) {
        EXPECT_FALSE(f.bytes.isEmpty()) << f.name;
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("help"), QString::fromLatin1(f.name), f.bytes))
            << f.name;
    }
}
