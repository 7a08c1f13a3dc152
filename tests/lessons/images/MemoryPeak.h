#pragma once

// How much the process's resident memory rose to while something ran, read
// from /proc/self/status. Where the kernel lets the test start a new peak
// (/proc/self/clear_refs), the rise is the new peak less the memory in use
// before; otherwise it is how far the process's lifetime peak moved, which
// can only err low.

#include <QByteArray>
#include <QFile>

#include <functional>

namespace images_test {

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes; -1 when unknown.
inline qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

inline qint64 memoryRiseDuring(const std::function<void()>& run)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const qint64 before = statusBytes(reset ? "VmRSS" : "VmHWM");
    run();
    return statusBytes("VmHWM") - before;
}

} // namespace images_test
