/*
 * Turns what each format reader reports (a picture's decode status, an HTTP answer's state, a
 * page's fit) into the lowercase word that begins a corpus file's name, and builds such names. The
 * corpus test compares the part of a name before its first dash with these words, so none of them
 * may hold a dash.
 */
#pragma once

// What a reader made of a file, in the words the corpus files' names begin
// with (see support/FormatCorpus.h).

#include "platform/formats/Fuzz.h"

#include <QString>

namespace corpus_names {

inline QString ofPicture(vb::DecodeStatus status)
{
    // Stopped, and any value outside the listed cases, leaves the switch and gets "stopped" below.
    switch (status) {
    case vb::DecodeStatus::Done:
        return QStringLiteral("done");
    case vb::DecodeStatus::Refused:
        return QStringLiteral("refused");
    case vb::DecodeStatus::Incomplete:
        return QStringLiteral("incomplete");
    case vb::DecodeStatus::Corrupt:
        return QStringLiteral("corrupt");
    case vb::DecodeStatus::Unsupported:
        return QStringLiteral("unsupported");
    case vb::DecodeStatus::OutOfMemory:
        return QStringLiteral("outofmemory");
    case vb::DecodeStatus::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

inline QString ofAnswer(vb::HttpAnswer::State state)
{
    // Pending, like any value the cases don't list, is named after the switch.
    switch (state) {
    case vb::HttpAnswer::State::Pending:
        break;
    case vb::HttpAnswer::State::Done:
        return QStringLiteral("done");
    case vb::HttpAnswer::State::Redirected:
        return QStringLiteral("redirected");
    case vb::HttpAnswer::State::Failed:
        return QStringLiteral("failed");
    }
    return QStringLiteral("pending");
}

inline QString ofPage(vb::PageFit fit)
{
    // Fits, like any unlisted value, falls through to "fits" at the end.
    switch (fit) {
    case vb::PageFit::Fits:
        break;
    case vb::PageFit::TooLong:
        return QStringLiteral("toolong");
    case vb::PageFit::TooManyTags:
        return QStringLiteral("toomanytags");
    case vb::PageFit::TooDeep:
        return QStringLiteral("toodeep");
    case vb::PageFit::TablesTooDeep:
        return QStringLiteral("tablestoodeep");
    case vb::PageFit::TooManySelectors:
        return QStringLiteral("toomanyselectors");
    case vb::PageFit::TablesTooFull:
        return QStringLiteral("tablestoofull");
    case vb::PageFit::RunsTooLong:
        return QStringLiteral("runstoolong");
    }
    return QStringLiteral("fits");
}

// A corpus file's name: the outcome, then what the file is, its blanks as dashes.
inline QString fileName(const QString& outcome, const char* what, const char* extension)
{
    // Only blanks in `what` become dashes: fileName("toolong", "a byte longer", "html") gives
    // "toolong-a-byte-longer.html", whose part before the first dash is the outcome again.
    return outcome + QLatin1Char('-') +
           QString::fromLatin1(what).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('.') +
           QLatin1String(extension);
}

} // namespace corpus_names
