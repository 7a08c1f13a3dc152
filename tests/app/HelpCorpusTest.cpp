// Writes the help files that found faults in the help reader into the format
// readers' corpus (see support/FormatCorpus.h), made as the tests that found
// them make them, from a small help file rather than the program's own.

#include "CraftedHelp.h"
#include "support/FormatCorpus.h"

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

    constexpr int kLevels = 40000;
    QByteArray nested = "<HTML><BODY>\n";
    for (int i = 0; i < kLevels; ++i)
        nested += "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"N" +
                  QByteArray::number(i) + "\"><param name=\"Local\" value=\"index.html\"></OBJECT>\n";
    nested += QByteArray("</UL>").repeated(kLevels) + "</BODY></HTML>\n";
    CraftedHelp deep;
    deep.addFile(QStringLiteral("index.html"),
                 test_support::pageOf(QStringLiteral("Profond"), QStringLiteral("<p>Profond</p>")));
    deep.setContents(nested);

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
        {"opens-contents-nested-40000-deep.chm", test_support::readFile(deep.compile())},
    };
    for (const auto& f : files) {
        EXPECT_FALSE(f.bytes.isEmpty()) << f.name;
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("help"), QString::fromLatin1(f.name), f.bytes))
            << f.name;
    }
}
