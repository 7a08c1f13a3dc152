#pragma once

// The corpus of files that found faults in the format readers
// (tests/platform/formats/corpus/<reader>/), each named after what its reader
// must make of it: "incomplete-cut-gif.gif" is refused as incomplete. The tests
// that made those files write them again when tools/make-format-corpus.sh runs
// their WriteFormatCorpus cases, which name the corpus folder in
// VESPAL_FORMAT_CORPUS_OUT; in any other run those cases are disabled.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace test_support {

// Writes `bytes` as corpus/<reader>/<name>; false when it could not.
inline bool keepInCorpus(const QString& reader, const QString& name, const QByteArray& bytes)
{
    const QString root = qEnvironmentVariable("VESPAL_FORMAT_CORPUS_OUT");
    if (root.isEmpty() || !QDir(root).mkpath(reader))
        return false;
    QFile file(QDir(root).filePath(reader + QLatin1Char('/') + name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The same, from a file a fixture made.
inline bool keepFileInCorpus(const QString& reader, const QString& name, const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) && keepInCorpus(reader, name, file.readAll());
}

} // namespace test_support
