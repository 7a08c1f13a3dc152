// The files that found faults in the readers, replayed through their fuzz
// entry points: each still gives the outcome its name begins with (see
// support/FormatCorpus.h), and none crashes, hangs or, under the sanitizers,
// reads or leaks memory.

#include "CorpusNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each reader's folder, and what its entry point makes of a file, in the words
// the files' names use.
const struct {
    const char* folder;
    std::function<QString(vb::fuzz::Bytes)> outcome;
} kReaders[] = {
    {"help",
     [](vb::fuzz::Bytes b) {
         return vb::fuzz::helpFile(b) ? QStringLiteral("opens") : QStringLiteral("refused");
     }},
    {"help-page", [](vb::fuzz::Bytes b) { return corpus_names::ofPage(vb::fuzz::helpPage(b)); }},
    {"lzx", [](vb::fuzz::Bytes b) { return QStringLiteral("%1frames").arg(vb::fuzz::lzxStream(b)); }},
    {"picture", [](vb::fuzz::Bytes b) { return corpus_names::ofPicture(vb::fuzz::picture(b)); }},
    {"http", [](vb::fuzz::Bytes b) { return corpus_names::ofAnswer(vb::fuzz::httpAnswer(b)); }},
};

TEST(FormatCorpus, EachFileGivesTheOutcomeItsNameStates)
{
    for (const auto& reader : kReaders) {
        const QDir folder(QStringLiteral(VESPAL_FORMAT_CORPUS "/") + QString::fromLatin1(reader.folder));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(names.isEmpty()) << "no file in " << folder.path().toStdString();
        for (const QString& name : names) {
            SCOPED_TRACE(folder.filePath(name).toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_EQ(reader.outcome(vb::fuzz::bytesOf(bytes)).toStdString(),
                      name.section(QLatin1Char('-'), 0, 0).toStdString());
        }
    }
}

} // namespace
