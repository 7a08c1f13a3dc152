// The help class through a recording engine and the registry store, the help
// items of the main window, and the real engine on the help file of the build.

#include "FrameFixture.h"
#include "HelpFileFixture.h"

#include "app/HTMLHelp.h"
#include "app/MDIVespal.h"
#include "platform/formats/ChmArchive.h"
#include "platform/services/ChmHelpEngine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

const QString kHelpKey = QStringLiteral("Software\\Microsoft\\Windows\\HTML Help");

// Creates the file or empties it, leaving one byte, so existence checks on the path pass. The
// ASSERT inside this void helper only leaves touch; the calling test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Each test gets its own temporary folder, set as the program folder and holding a one-byte
// vespal.chm. The fake help engine records every call and the fake message service records every
// prompt, so the tests check those records instead of windows.
class HelpTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Bare file names are completed to this folder, so it must be set before any HTMLHelp
        // looks up a name.
        vb::setProgramFolder(folder.path());
        touch(helpFile());
    }
    void TearDown() override
    {
        // Cleared before the base teardown so that no later test resolves names against a folder
        // that is about to be removed.
        vb::setProgramFolder(QString());
        FrameTest::TearDown();
    }
    QString helpFile() const { return folder.path() + QStringLiteral("/vespal.chm"); }
    const std::vector<test_support::FakeHelpEngine::Call>& calls() { return fakes().help->calls; }
    const std::vector<test_support::ShownMessage>& shown() { return fakes().message->shown; }

    QTemporaryDir folder;
    // A named null owner, passed to the display methods wherever a calling window is expected.
    QWidget* none = nullptr;
};

} // namespace

// The inner block ends the frame's life before the third recorded call is checked. Closing the
// frame issues HH_CLOSE_ALL with an empty file name.
TEST_F(HelpTest, MenuItemsOpenContentsAndIndexThenClosingClosesTheHelp)
{
    {
        MDIVespal frame;
        frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
        frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
        ASSERT_EQ(calls().size(), 2u);
        for (unsigned i = 0; i < 2; ++i) {
            EXPECT_EQ(calls()[i].caller, nullptr);
            EXPECT_EQ(calls()[i].file, helpFile());
            // The contents item issues command 1 and the index item issues command 2, in menu
            // order.
            EXPECT_EQ(calls()[i].command, i + 1);
            EXPECT_EQ(calls()[i].data, vb::HelpData(quintptr{0}));
        }
        EXPECT_EQ(frame.hHelp().CHMFile(), helpFile());
        EXPECT_TRUE(shown().empty());
        frame.close();
    }
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[2].command, vb::hh::HH_CLOSE_ALL);
    EXPECT_EQ(calls()[2].file, QString());
}

// Names are checked before any engine call. A differently cased name that does not exist gets the
// "does not exist" prompt. An empty name or a name without a .chm extension gets "not a valid HTML
// Help file", and because the file name leads the prompt, an empty name gives a prompt that starts
// with a space. Only the touched file reaches the engine.
TEST_F(HelpTest, NameAndExistenceTests)
{
    const struct {
        QString file;
        bool opens;
        QString message;
    } cases[] = {
        {folder.path() + QStringLiteral("/VESPAL.CHM"), false,
         QStringLiteral("The file ") + folder.path() +
             QStringLiteral(
                 "/VESPAL.CHM does not exist.\nPlease make sure the correct path and file name have been "
                 "specified.")},
        {QString(), false, QStringLiteral(" is not a valid HTML Help file.")},
        {QStringLiteral("aide.txt"), false, QStringLiteral("aide.txt is not a valid HTML Help file.")},
        {helpFile(), true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Cleared for each case, so the counts below belong to that case alone.
        fakes().message->shown.clear();
        fakes().help->calls.clear();
        HTMLHelp help;
        help.setCHMFile(c.file);
        help.HHDisplayContents(none);
        EXPECT_EQ(calls().size(), c.opens ? 1u : 0u);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown().empty());
        } else {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].prompt, c.message);
            EXPECT_EQ(shown()[0].title, QStringLiteral("HTML Help Class"));
            // The style is the sum of OK-only and exclamation.
            EXPECT_EQ(shown()[0].style, vb::vbOKOnly + vb::vbExclamation);
        }
    }
    // "Chm" in any case passes; a bare name not registered is completed to the program folder.
    HTMLHelp help;
    // The extension check ignores case. "Autre.Chm" is not in the registry, so it is completed to
    // the program folder and stored that way in CHMFile.
    touch(folder.path() + QStringLiteral("/Autre.Chm"));
    help.setCHMFile(QStringLiteral("Autre.Chm"));
    help.HHDisplayIndex(none);
    EXPECT_EQ(help.CHMFile(), folder.path() + QStringLiteral("/Autre.Chm"));
    EXPECT_EQ(calls().back().file, folder.path() + QStringLiteral("/Autre.Chm"));
    EXPECT_EQ(calls().back().command, vb::hh::HH_DISPLAY_INDEX);
}

TEST_F(HelpTest, WindowNameOwnerAndHandle)
{
    HTMLHelp help;
    QWidget owner;
    QWidget* calling = &owner;
    help.setCHMFile(helpFile());
    // A window name of blanks only counts as none, so no ">name" suffix is added to the file.
    help.setHHWindow(QStringLiteral("   "));
    help.HHDisplayContents(calling);
    EXPECT_EQ(calls().back().file, helpFile()); // blanks only: no window name
    EXPECT_EQ(calls().back().caller, nullptr);  // no owner unless asked for
    EXPECT_EQ(calling, &owner);

    help.setHHWindow(QStringLiteral("principale"));
    // Show-on-top is what makes the calling widget travel as the owner. The fake returns 77 as the
    // next handle, and HHWndHandle keeps it.
    help.setHHShowOnTop(true);
    fakes().help->nextHandle = 77;
    help.HHDisplayIndex(calling);
    EXPECT_EQ(calls().back().file, helpFile() + QStringLiteral(">principale"));
    EXPECT_EQ(calls().back().caller, &owner);
    EXPECT_EQ(help.HHWndHandle(), 77u);

    // An object that never opened anything still sends HH_CLOSE_ALL from HHClose. It reports
    // handle 0 and shows exactly one prompt saying there is no handle.
    HTMLHelp fresh;
    fresh.HHClose();
    EXPECT_EQ(calls().back().command, vb::hh::HH_CLOSE_ALL);
    EXPECT_EQ(fresh.HHWndHandle(), 0u);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].prompt, QStringLiteral("No HTML Help window handle to retrieve."));
}

TEST_F(HelpTest, RegisteredHelpFiles)
{
    // Registering a bare name found in the program folder writes that folder,
    // with its final separator, as the value's data.
    HTMLHelp help;
    QString name = QStringLiteral("vespal.chm");
    // HHRegister takes the name by reference and rewrites it to the full path where the file was
    // found.
    help.HHRegister(name);
    EXPECT_EQ(name, helpFile());
    const auto values = fakes().registry->values(vb::RegistryRoot::LocalMachine, kHelpKey);
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front().name, QStringLiteral("vespal.chm"));
    // The value is named after the bare file, and its data is the folder with a trailing
    // separator.
    EXPECT_EQ(values->front().data, folder.path() + QLatin1Char('/'));

    // A bare name is now found through the registry.
    HTMLHelp other;
    other.setCHMFile(QStringLiteral("vespal.chm"));
    other.HHDisplayContents(none);
    // A bare name now resolves through the registry value instead of the program folder, and
    // HHRegFileName and HHRegFileExists report that lookup.
    EXPECT_EQ(other.HHRegFileName(), QStringLiteral("vespal.chm"));
    EXPECT_TRUE(other.HHRegFileExists());
    EXPECT_EQ(other.CHMFile(), folder.path() + QStringLiteral("/vespal.chm"));
    EXPECT_TRUE(shown().empty());

    QString again = QStringLiteral("vespal.chm");
    // Registering the same name again changes nothing and only shows an information prompt.
    help.HHRegister(again);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().prompt,
              QStringLiteral("The file vespal.chm is already registered.  HHRegister will not "
                             "be run as no action need be taken."));
    EXPECT_EQ(shown().back().style, vb::vbOKOnly + vb::vbInformation);

    QString gone = QStringLiteral("vespal.chm");
    help.HHUnRegister(gone);
    EXPECT_TRUE(fakes().registry->values(vb::RegistryRoot::LocalMachine, kHelpKey)->empty());
    EXPECT_EQ(help.HHRegFileName(), QString());
    // Once the value is gone, a second unregister shows an information prompt instead of acting.
    help.HHUnRegister(gone);
    EXPECT_EQ(shown().back().prompt,
              QStringLiteral("The file vespal.chm is not registered.  HHUnRegister will not "
                             "be run as no action need be taken."));
}

// Popup state is kept between calls. Bold is set at type 3, where nothing is shown and nothing is
// reset, so it still appears in the first font string even though only italic and underline are
// set before that popup.
TEST_F(HelpTest, TextPopups)
{
    HTMLHelp help;
    help.setHHPopupType(4);
    help.HHDisplayPopup(none); // no text: nothing shown
    EXPECT_TRUE(calls().empty());

    help.setHHPopupType(3);
    help.setHHPopupTextBold(true);
    // This call records no engine call.
    help.HHDisplayPopup(none); // nothing shown, nothing reset
    EXPECT_TRUE(calls().empty());

    help.setHHPopupType(4);
    help.setHHPopupText(QStringLiteral("Une bulle"));
    help.setHHPopupTextItalic(true);
    help.setHHPopupTextUnderline(true);
    help.setHHPopupTextColor(vb::vbRed);
    help.HHDisplayPopup(none);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].command, vb::hh::HH_DISPLAY_TEXT_POPUP);
    EXPECT_EQ(calls()[0].file, QString());
    const auto& first = std::get<vb::HH_POPUP>(calls()[0].data);
    EXPECT_EQ(first.pszText, QStringLiteral("Une bulle"));
    // The styles are appended after "Arial, 10, ascii, " in the order bold, italic, underline.
    EXPECT_EQ(first.pszFont, QStringLiteral("Arial, 10, ascii, Bold Italic Underline"));
    EXPECT_EQ(first.clrForeground, vb::vbRed);
    // Margins of -1 on every side.
    EXPECT_EQ(first.rcMargins, QRect(QPoint(-1, -1), QPoint(-1, -1)));

    // After a popup the colours, font and styles are back to their defaults.
    help.HHDisplayPopup(none);
    // Shown with the same text after the reset: the style part of the font is empty and both
    // colours are 0.
    const auto& second = std::get<vb::HH_POPUP>(calls()[1].data);
    EXPECT_EQ(second.pszFont, QStringLiteral("Arial, 10, ascii, "));
    EXPECT_EQ(second.clrForeground, 0);
    EXPECT_EQ(second.clrBackground, 0);

    // Type 1 reads the popup text from a file inside the help file. A ".doc" source is refused
    // with a prompt, and the call count stays at 2. A ".txt" source is addressed as
    // "<chm>::/bulles.txt" and carries the popup ID as idString.
    help.setCHMFile(helpFile());
    help.setHHPopupType(1);
    help.setHHPopupID(3);
    help.setHHPopupFile(QStringLiteral("bulles.doc"));
    help.HHDisplayPopup(none);
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_EQ(shown().back().prompt,
              QStringLiteral("The file specified as the text popup source, 'bulles.doc', is "
                             "not a valid popup file."));
    help.setHHPopupFile(QStringLiteral("bulles.txt"));
    help.HHDisplayPopup(none);
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[2].file, helpFile() + QStringLiteral("::/bulles.txt"));
    EXPECT_EQ(std::get<vb::HH_POPUP>(calls()[2].data).idString, 3u);
}

TEST_F(HelpTest, LookupsAndInstalledComponents)
{
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.setHHKeyword(QStringLiteral("Planck"));
    help.setHHMsgText(QStringLiteral("Introuvable"));
    // A keyword lookup records two calls: a topic display first, then the keyword lookup itself.
    help.HHDisplayKeyword(none);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].command, vb::hh::HH_DISPLAY_TOPIC);
    EXPECT_EQ(calls()[1].command, vb::hh::HH_KEYWORD_LOOKUP);
    const auto& link = std::get<vb::HH_AKLINK>(calls()[1].data);
    EXPECT_EQ(link.pszKeywords, QStringLiteral("Planck"));
    EXPECT_EQ(link.pszMsgText, QStringLiteral("Introuvable"));
    // An unset message title and an unset URL reach the engine as empty optionals, not as empty
    // strings.
    EXPECT_FALSE(link.pszMsgTitle.has_value()); // empty texts travel as none
    EXPECT_FALSE(link.pszUrl.has_value());
    help.setHHALink(QStringLiteral("lien"));
    help.HHDisplayALink(none);
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[2].command, vb::hh::HH_ALINK_LOOKUP);

    // No help engine is registered here: its stop message comes twice (the
    // refresh, then the release-name lookup of the still empty version).
    fakes().message->shown.clear();
    // With no engine registered, the check fails and the "not registered" stop prompt appears
    // twice, as the comment above gives; any other prompts are ignored by the count.
    EXPECT_FALSE(help.HHVerifyMinConfig(16, 256));
    int engineMessages = 0;
    for (const auto& m : shown())
        engineMessages +=
            m.prompt == QStringLiteral("Hhctrl.ocx is not registered.  Please install HTML Help.");
    EXPECT_EQ(engineMessages, 2);
    EXPECT_EQ(shown().front().style, vb::vbOKOnly + vb::vbCritical);
    EXPECT_FALSE(help.HHInstalled());

    // As the expectations show, the second field is padded to two digits. The fourth field is
    // padded to two digits when the third is nonzero (0 gives "00"). With a zero third field the
    // result has three fields, and the fourth is padded to four digits (5 gives "0005").
    EXPECT_EQ(HTMLHelp::FormatFileVersion(4, 72, 7290, 0), QStringLiteral("4.72.7290.00"));
    EXPECT_EQ(HTMLHelp::FormatFileVersion(5, 0, 2919, 6307), QStringLiteral("5.00.2919.6307"));
    EXPECT_EQ(HTMLHelp::FormatFileVersion(5, 1, 0, 5), QStringLiteral("5.01.0005"));
    EXPECT_EQ(HTMLHelp::HHFriendlyNameOfVersion(QStringLiteral("4.74.8702.00")), QStringLiteral("1.3"));
    EXPECT_EQ(HTMLHelp::IEFriendlyNameOfVersion(QStringLiteral("5.00.2919.6307")), QStringLiteral("5.01"));
    // A version not in the table gives "unknown".
    EXPECT_EQ(HTMLHelp::IEFriendlyNameOfVersion(QStringLiteral("9")), QStringLiteral("unknown"));
    // Choice 1 gives Library.chm in the program folder, choice 2 gives the bare Library.txt, and
    // choice 3 gives an empty string.
    EXPECT_EQ(help.HHSetHelpFile(1), folder.path() + QStringLiteral("/Library.chm"));
    EXPECT_EQ(help.HHSetHelpFile(2), QStringLiteral("Library.txt"));
    EXPECT_EQ(help.HHSetHelpFile(3), QString());
}

// A UL nested after an entry becomes that entry's children. Entity references in values are
// decoded, so "&amp;" and "&#x27;" become "&" and "'".
TEST(HelpSitemap, NestedListsAndEntries)
{
    const auto entries = vb::parseSitemap(QByteArrayLiteral(
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A &amp; "
        "B&#x27;s\"><param name=\"Local\" "
        "value=\"a.html\"></OBJECT><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" "
        "value=\"A1\"><param name=\"Local\" value=\"a1.html\"></OBJECT></UL><LI><OBJECT "
        "type=\"text/sitemap\"><param name=\"Name\" value=\"C\"><param name=\"Local\" "
        "value=\"c.html\"></OBJECT></UL>"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("A & B's"));
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].local, QStringLiteral("a1.html"));
    EXPECT_EQ(entries[1].name, QStringLiteral("C"));
    // An object with no params inside unbalanced lists yields no entries rather than an error.
    EXPECT_TRUE(vb::parseSitemap("<ul><object></ul></ul>").empty());
}

TEST(HelpEngine, OpensTheBuiltHelpFile)
{
    // Installs the fake message service, so the prompts for the bad files below are recorded
    // instead of shown.
    test_support::installFakeServices();
    vb::ChmHelpEngine engine;
    const QString file = QStringLiteral(VESPAL_BUILT_HELP_FILE);
    const quintptr handle = engine.HtmlHelp(nullptr, file, vb::hh::HH_DISPLAY_TOC, quintptr{0});
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(engine.windows().size(), 1);
    QWidget* window = engine.windows().front();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Aide de Vespal"));
    auto* contents = window->findChild<QTreeWidget*>(QStringLiteral("contents"));
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    ASSERT_TRUE(contents && topic);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Aide de Vespal"));
    EXPECT_GE(contents->topLevelItemCount(), 9);
    EXPECT_TRUE(topic->toPlainText().contains(QStringLiteral("science des couleurs")));

    // The same file reuses its window; a keyword of the index opens its topic.
    vb::HH_AKLINK link;
    link.pszKeywords = QStringLiteral("inconnu;planck");
    // A keyword list separated by ";": the unknown first keyword is passed over and "planck" opens
    // its topic. The same file returns the same handle, so no second window opens.
    EXPECT_EQ(engine.HtmlHelp(nullptr, file, vb::hh::HH_KEYWORD_LOOKUP, link), handle);
    EXPECT_TRUE(topic->toPlainText().contains(QStringLiteral("Rayonnement du corps noir")));
    vb::HH_FTS_QUERY query;
    query.pszSearchQuery = QStringLiteral("beer lambert");
    engine.HtmlHelp(nullptr, file, vb::hh::HH_DISPLAY_SEARCH, query);
    auto* results = window->findChild<QListWidget*>(QStringLiteral("results"));
    ASSERT_NE(results, nullptr);
    // The search result list is waited on until the search ends before its contents are read.
    ASSERT_TRUE(help_files::searchEnds(results));
    ASSERT_GE(results->count(), 1);
    EXPECT_TRUE(results->findItems(QStringLiteral("Loi de Beer-Lambert"), Qt::MatchExactly).size() == 1);

    engine.HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
    EXPECT_TRUE(engine.windows().isEmpty());
    // Lets the closed windows' deferred deletions run before the popup window is counted.
    QCoreApplication::processEvents();

    // A text pop-up shows its text; empty and damaged files open nothing.
    vb::HH_POPUP popup;
    popup.pszText = QStringLiteral("Bulle");
    // The trailing "Bold " in the font string is what makes the label's font bold.
    popup.pszFont = QStringLiteral("Arial, 12, ascii, Bold ");
    ASSERT_NE(engine.HtmlHelp(nullptr, QString(), vb::hh::HH_DISPLAY_TEXT_POPUP, popup), 0u);
    auto* label = qobject_cast<QLabel*>(engine.windows().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Bulle"));
    EXPECT_TRUE(label->font().bold());
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/vide.chm");
    const QString damaged = dir.path() + QStringLiteral("/abime.chm");
    touch(empty);
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, '\x7f'));
    bad.close();
    // A one-byte file and 4096 bytes of 0x7f both open nothing and return handle 0. Each shows one
    // prompt, so exactly two are recorded in this test.
    for (const QString& f : {empty, damaged})
        EXPECT_EQ(engine.HtmlHelp(nullptr, f, vb::hh::HH_DISPLAY_TOC, quintptr{0}), 0u);
    EXPECT_EQ(test_support::fakes().message->shown.size(), 2u);
    engine.HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
}
