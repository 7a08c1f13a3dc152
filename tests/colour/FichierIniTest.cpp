/*
 * Tests LireValeurINI, which takes a file path, a section name and a key and returns the key's
 * value as a string. It gives an empty string whenever the value is absent or empty, or when the
 * file can't be read. A fixture writes raw bytes under a name in a fresh temporary directory and
 * returns the path, and each test then queries that path. The cases fix how section and key names
 * match regardless of capitals and surrounding blanks, how the file's bytes are decoded, a cap on
 * value length, and what comes back for unreadable or random input.
 */
#include "colour/FichierINI.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using FichierINI::LireValeurINI;

class LireValeurINITest : public testing::Test {
protected:
    // Creates or truncates the named file, so writing the same name twice replaces its contents; a
    // failed open is recorded by EXPECT_TRUE, but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Deleted with its contents when the fixture is destroyed, so every test starts from an empty
    // directory.
    QTemporaryDir dir;
};

// A Windows-1252 file ("\xE9" is é, "\xC9" É) with mixed line ends and the odd
// cases a hand-edited file has.
const QByteArray Fixture = "; colour names\r\n"
                           "orphan=before any section\r\n"
                           "[255-128-0]\r\n"
                           "NameColor=Orange\r\n"
                           "\r\n"
                           "[ Couleurs ]\n"
                           "  Cl\xE9 \xC9t\xE9  =  valeur avec espaces  \n"
                           "Quoted = \"  entre guillemets  \"\n"
                           "Empty=\n"
                           "NoEquals\n"
                           "Dup=first\n"
                           "Dup=second\n"
                           "; Commented=no\n"
                           "Accent=\x80 \x9C\n"
                           "[couleurs]\r"
                           "Other=only in the second section of that name\r"
                           "[\xC9T\xC9]\n"
                           "nom=\xE9t\xE9\n"
                           "[broken\n"
                           "after=still in the section above\n"
                           "[Last]\n"
                           "a=b=c";

TEST_F(LireValeurINITest, FindsValuesWhateverTheCapitalsAndBlanks)
{
    // Traced through the fixture: "[ Couleurs ]" answers to "COULEURS" because blanks round a
    // section name are trimmed and capitals ignored. The quotes round a value are dropped while
    // the blanks inside them stay, and "a=b=c" splits at the first '='. "[broken" is not a header,
    // so "after" still belongs to the ÉTÉ section.
    const QString path = write("ColorList.txt", Fixture);
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"255-128-0", "NameColor", "Orange"},
        {"255-128-0", "namecolor", "Orange"},
        {"COULEURS", "clé été", "valeur avec espaces"},
        {"couleurs", "CLÉ ÉTÉ", "valeur avec espaces"},
        {" Couleurs ", " Quoted ", "  entre guillemets  "},
        {"Couleurs", "Accent", "€ œ"},
        {"été", "NOM", "été"},
        {"ÉTÉ", "after", "still in the section above"},
        {"Last", "a", "b=c"},
        // Present but empty, or absent: all read as "".
        {"Couleurs", "Empty", ""},
        {"Couleurs", "NoEquals", ""},
        {"Couleurs", "Missing", ""},
        {"Couleurs", "Commented", ""},
        {"No such section", "NameColor", ""},
        {"", "orphan", ""},
        // The first section of a name decides.
        {"Couleurs", "Dup", "first"},
        {"Couleurs", "Other", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " / " << c.key);
        // The literals are UTF-8 while the fixture is Windows-1252, so a match shows the file was
        // decoded before comparing, accented capitals included.
        EXPECT_EQ(LireValeurINI(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(LireValeurINITest, ReadsTheFileAfreshAtEachCall)
{
    const QString path = write("ColorChart.txt", "[0-0-0]\nNameColor=black\n");
    EXPECT_EQ(LireValeurINI(path, "0-0-0", "NameColor"), "black");
    // Same name, and the new contents differ only by one capital, so the second answer must come
    // from the rewritten file.
    write("ColorChart.txt", "[0-0-0]\nNameColor=Black\n");
    EXPECT_EQ(LireValeurINI(path, "0-0-0", "NameColor"), "Black");
}

// Builds a UTF-16 file: the byte-order mark, then each QChar as two bytes, high byte first for
// big-endian. For example 'A' (U+0041) gives 00 41 big-endian and 41 00 little-endian.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar ch : text) {
        const char high = static_cast<char>(ch.unicode() >> 8), low = static_cast<char>(ch.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

TEST_F(LireValeurINITest, ReadsUtf8Utf16AndWindows1252Files)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString value;
    } cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF[\xC3\xA9t\xC3\xA9]\nnom=Orang\xC3\xA9 fonc\xC3\xA9\n",
         "Orangé foncé"},
        {"UTF-8 without a mark", "[\xC3\xA9t\xC3\xA9]\nnom=Orang\xC3\xA9 fonc\xC3\xA9\n", "Orangé foncé"},
        {"UTF-16 little-endian", utf16("[Été]\r\nnom=Orangé foncé\r\n", false), "Orangé foncé"},
        {"UTF-16 big-endian", utf16("[Été]\r\nnom=Orangé foncé\r\n", true), "Orangé foncé"},
        {"Windows-1252", "[\xC9t\xE9]\nnom=Orang\xE9 fonc\xE9\n", "Orangé foncé"},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"mostly UTF-8", "[\xC3\xA9t\xC3\xA9]\nx=\xE9\n[\xC9t\xE9]\nnom=\xC3\xA9\n", "Ã©"},
        {"overlong UTF-8", "[\xC9t\xE9]\nnom=\xC0\xAF\n", "À¯"},
    };
    // In "mostly UTF-8" the lone byte E9 forces Windows-1252, so the first header reads as "Ã©tÃ©"
    // and misses. The second header, C9 74 E9, then matches, and its value bytes C3 A9 are read as
    // two characters. In "overlong UTF-8" the bytes C0 AF are refused as UTF-8 and read as À and
    // ¯.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and the query is in capitals, so decoding and case
        // folding are checked together.
        EXPECT_EQ(LireValeurINI(write("colours.txt", c.bytes), "ÉTÉ", "NOM"), c.value);
    }
}

TEST_F(LireValeurINITest, CutsAVeryLongValue)
{
    const QString path = write("long.txt", "[s]\nk=" + QByteArray(20000, 'x') + "\n");
    // 20000 bytes go in and 10239 characters come back: a longer value is cut, not refused.
    EXPECT_EQ(LireValeurINI(path, "s", "k"), QString(10239, u'x'));
}

TEST_F(LireValeurINITest, GivesEmptyForWhatIsNotAReadableIniFile)
{
    // A missing file, an empty path and a directory all give "".
    EXPECT_EQ(LireValeurINI(dir.filePath("absent.txt"), "0-0-0", "NameColor"), "");
    EXPECT_EQ(LireValeurINI(QString(), "0-0-0", "NameColor"), "");
    EXPECT_EQ(LireValeurINI(dir.path(), "0-0-0", "NameColor"), "");
    // A device never ends: it must not be read at all.
    EXPECT_EQ(LireValeurINI("/dev/zero", "0-0-0", "NameColor"), "");
    // An empty file has no sections, so nothing can match.
    EXPECT_EQ(LireValeurINI(write("empty.txt", {}), "0-0-0", "NameColor"), "");

    // Random bytes, zero bytes and stray brackets included.
    QRandomGenerator random(12345);
    // The fixed seed makes the 256 KiB of noise the same on every run, so a failure can be
    // replayed.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    noise.replace("[", "[[");
    EXPECT_EQ(LireValeurINI(write("noise.bin", noise), "0-0-0", "NameColor"), "");

    // A zero byte ends a value, and a section name with one never matches.
    const QString zeros = write("zeros.txt", QByteArray("[a\0b]\nk=1\n[s]\nk=ab\0cd\n", 22));
    EXPECT_EQ(LireValeurINI(zeros, "a", "k"), "");
    // The value stops at its zero byte, so "cd" never reaches the result.
    EXPECT_EQ(LireValeurINI(zeros, "s", "k"), "ab");
}

} // namespace
