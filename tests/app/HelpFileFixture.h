#pragma once

// The real help engine in a frame, and help files changed byte by byte, each
// opened with it.

#include "CraftedHelp.h"
#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "platform/forms/LessonForm.h"
#include "platform/services/ChmHelpEngine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace help_files {

// The engine's message for a file it can't read.
inline QString refusal(const QString& path)
{
    return QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.").arg(QDir::toNativeSeparators(path));
}

// The row the search's results show while the search goes on.
inline const QString kSearchUnderWay = QStringLiteral("Recherche en cours…");

inline bool searchUnderWay(const QListWidget* results)
{
    return !results->findItems(kSearchUnderWay, Qt::MatchExactly).isEmpty();
}

// Lets the window's events run until the search has looked through every page.
inline bool searchEnds(const QListWidget* results)
{
    return QTest::qWaitFor([results] { return !searchUnderWay(results); }, 120000);
}

// The texts of a list's rows, in order.
inline QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace help_files

// The real engine in place of the recording one, the program folder a fresh one.
class HelpFileTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        vb::setProgramFolder(folder.path());
        vb::services().help = std::make_unique<vb::ChmHelpEngine>();
    }
    void TearDown() override
    {
        if (vb::ChmHelpEngine* e = engine())
            e->HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
        QCoreApplication::processEvents();
        vb::setProgramFolder(QString());
        FrameTest::TearDown();
    }
    vb::ChmHelpEngine* engine() { return dynamic_cast<vb::ChmHelpEngine*>(vb::services().help.get()); }
    QString helpFile() const { return folder.path() + QStringLiteral("/vespal.chm"); }
    const std::vector<test_support::ShownMessage>& shown() { return fakes().message->shown; }

    // The help file beside the program is the one the test compiled.
    void install(test_support::CraftedHelp& help)
    {
        const QString made = help.compile();
        ASSERT_FALSE(made.isEmpty());
        ASSERT_TRUE(QFile::copy(made, helpFile()));
    }

    // Two lessons open in the frame.
    void openTwoLessons(MDIVespal& frame)
    {
        frame.show();
        frame.menuItem(QStringLiteral("Mnu_Caract"), 0)->trigger();
        frame.menuItem(QStringLiteral("Mnu_Syst"), 2)->trigger();
        ASSERT_EQ(vb::Forms::loaded().size(), 2);
    }
    QWidget* helpWindow()
    {
        const QList<QWidget*> windows = engine()->windows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // The help window's search tab, shown: its query box and its results.
    struct SearchTab {
        QLineEdit* query = nullptr;
        QListWidget* results = nullptr;
    };
    static SearchTab showSearchTab(QWidget* window)
    {
        auto* tabs = window->findChild<QTabWidget*>();
        auto* query = window->findChild<QLineEdit*>(QStringLiteral("query"));
        auto* results = window->findChild<QListWidget*>(QStringLiteral("results"));
        if (!tabs || !query || !results)
            return {};
        tabs->setCurrentIndex(2);
        return {query, results};
    }

    QTemporaryDir folder;
};

// Each change opens the file with the real engine: it either opens or is
// refused with the engine's message, no other way.
class HelpFileChangesSweep : public HelpFileTest {
protected:
    struct Change {
        qsizetype at;
        char value;
    };
    // Every byte of [from, to) changed in turn, to a value that varies from byte
    // to byte: zero, all ones, or one bit flipped.
    static std::vector<Change> everyByte(const QByteArray& file, qsizetype from, qsizetype to)
    {
        std::vector<Change> out;
        for (qsizetype at = from; at < to; ++at) {
            const char old = file[at];
            const char value = at % 3 == 0 ? char(0) : at % 3 == 1 ? char(0xff) : char(old ^ (1 << (at % 8)));
            out.push_back({at, value == old ? char(old ^ 0x80) : value});
        }
        return out;
    }

    // Each of `count` files, the i-th made by `make(i)` and named by `what(i)`:
    // it either opens in one help window without a message, or is refused with
    // the engine's message. `opened` counts those that opened.
    void expectEachOpensOrIsRefused(std::size_t count, const std::function<QByteArray(std::size_t)>& make,
                                    const std::function<std::string(std::size_t)>& what, int& opened)
    {
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(test_support::writeFile(helpFile(), make(i)));
            fakes().message->shown.clear();
            if (engine()->HtmlHelp(nullptr, helpFile(), vb::hh::HH_DISPLAY_TOC, quintptr{0}) != 0) {
                ++opened;
                EXPECT_TRUE(shown().empty()) << what(i);
                EXPECT_EQ(engine()->windows().size(), 1) << what(i);
            } else {
                ASSERT_EQ(shown().size(), 1u) << what(i);
                EXPECT_EQ(shown()[0].prompt, help_files::refusal(helpFile())) << what(i);
                EXPECT_TRUE(engine()->windows().isEmpty()) << what(i);
            }
            engine()->HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void expectEachOpensOrIsRefused(const QByteArray& file, const std::vector<Change>& changes)
    {
        int opened = 0;
        expectEachOpensOrIsRefused(
            changes.size(),
            [&](std::size_t i) {
                QByteArray bytes = file;
                bytes[changes[i].at] = changes[i].value;
                return bytes;
            },
            [&](std::size_t i) { return "byte " + std::to_string(changes[i].at); }, opened);
        // Some changes touch nothing the reader needs: not everything is refused.
        EXPECT_GT(opened, 0);
    }

    std::vector<Change> directoryChanges(bool firstHalf) const;

    const QByteArray built = test_support::builtHelpFile();
};
