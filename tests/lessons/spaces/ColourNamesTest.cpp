// The colour-name look-up on small fixture files: exact matches, missing keys
// and sections, missing and malformed files, and the shipped files themselves.

#include "SpacesTestSupport.h"

#include "lessons/spaces/ColourNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using spaces_test::writeFile;

const QString kNone = QStringLiteral("Pas de nom en français\r\nPas de nom en anglais");

} // namespace

TEST(ColourNames, ExactMatchOnlyAndEachLanguageOnItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Windows-1252: 0xE2 is "â"
    writeFile(dir.filePath(QStringLiteral("ColorList.txt")),
              "; noms\r\n[255-128-0]\r\nNameColor=Orange\r\n[254-254-254]\r\nNameColor=Alb\xE2tre\r\n"
              "[1-2-3]\r\nOther=x\r\n[0-0-0]\r\nNameColor=\r\n");
    writeFile(dir.filePath(QStringLiteral("ColorChart.txt")),
              "[255-128-0]\nNameColor=dark orange\n[0-0-255]\nNameColor=<b>blue</b>\n");

    EXPECT_EQ(ColourNames::NameText(dir.path(), 255, 128, 0), QStringLiteral("Orange\r\ndark orange"));
    EXPECT_EQ(ColourNames::NameText(dir.path(), 254, 254, 254),
              QStringLiteral("Albâtre\r\nPas de nom en anglais"));
    EXPECT_EQ(ColourNames::NameText(dir.path(), 0, 0, 255),
              QStringLiteral("Pas de nom en français\r\n<b>blue</b>"));
    EXPECT_EQ(ColourNames::NameText(dir.path(), 255, 128, 1), kNone); // a neighbour is no match
    EXPECT_EQ(ColourNames::NameText(dir.path(), 1, 2, 3), kNone);     // section without the key
    EXPECT_EQ(ColourNames::NameText(dir.path(), 0, 0, 0), kNone);     // empty value
}

TEST(ColourNames, MissingOrMalformedFilesGiveNoNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(ColourNames::NameText(dir.path(), 0, 0, 0), kNone);
    EXPECT_EQ(ColourNames::NameText(dir.filePath(QStringLiteral("nowhere")), 255, 255, 255), kNone);

    writeFile(dir.filePath(QStringLiteral("ColorList.txt")),
              QByteArray("\x00\xFF[[[=\n\n]]NameColor\x01", 20));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ColorChart.txt"))); // a folder, not a file
    EXPECT_EQ(ColourNames::NameText(dir.path(), 0, 0, 0), kNone);
}

TEST(ColourNames, ShippedFilesNameBlackWhiteAndCssColours)
{
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(ColourNames::SectionName(0, 0, 0), QStringLiteral("0-0-0"));
    EXPECT_EQ(ColourNames::SectionName(255, 255, 255), QStringLiteral("255-255-255"));
    const QString white = ColourNames::NameText(folder, 255, 255, 255);
    EXPECT_TRUE(white.endsWith(QStringLiteral("\r\nwhite"))) << white.toStdString();
    EXPECT_FALSE(white.startsWith(QStringLiteral("Pas de nom"))) << white.toStdString();
    EXPECT_TRUE(ColourNames::NameText(folder, 255, 165, 0).endsWith(QStringLiteral("\r\norange")));
    // the French file is read as Windows-1252: accented names come through
    EXPECT_TRUE(ColourNames::NameText(folder, 254, 254, 254).startsWith(QStringLiteral("Albâtre\r\n")));
}
