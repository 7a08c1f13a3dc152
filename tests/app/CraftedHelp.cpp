/*
 * Builds help projects in a temporary folder and compiles them with the external compiler, and
 * reads fields of compiled help files. A CraftedHelp gathers pages, a contents list and an index;
 * compile() writes them with a project file and hands the folder to compileHelpProject. The reader
 * functions take the directory's start from the header at 0x48 and its length from 0x50, and the
 * base of the stored objects from 0x58.
 */
#include "CraftedHelp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtEndian>

#include <sys/resource.h>

namespace test_support {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    // A short write counts as failure, like a failed open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

CraftedHelp::CraftedHelp()
{
    // Empty lists, so that compile writes valid contents and index files even when setContents or
    // setIndex is never called.
    m_contents = sitemapOf({});
    m_index = sitemapOf({});
}

QString CraftedHelp::compile()
{
    // A folder that could not be made gives the same empty result as a failed compile.
    if (!m_dir.isValid())
        return QString();
    // The names essai.chm, toc.hhc, idx.hhk and essai.hhp must match the files written below and
    // the names passed to compileHelpProject.
    QByteArray project = "[OPTIONS]\n"
                         "Compiled file=essai.chm\n"
                         "Contents file=toc.hhc\n"
                         "Index file=idx.hhk\n"
                         "Default topic=index.html\n"
                         "Full-text search=" +
                         QByteArray(m_fullTextSearch ? "Yes" : "No") +
                         "\n"
                         "Language=0x40c French\n"
                         "Title=Essai\n"
                         "\n[FILES]\n";
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        // The first write that fails stops the compile before the project file is written.
        if (!writeFile(m_dir.filePath(it.key()), it.value()))
            return QString();
        // Every file is listed: the compiler finds the files a page names, but
        // not those a style sheet imports.
        project += it.key().toUtf8() + '\n';
    }
    // The project file goes last because its file list is complete only after the loop.
    if (!writeFile(m_dir.filePath(QStringLiteral("toc.hhc")), m_contents) ||
        !writeFile(m_dir.filePath(QStringLiteral("idx.hhk")), m_index) ||
        !writeFile(m_dir.filePath(QStringLiteral("essai.hhp")), project))
        return QString();
    return compileHelpProject(m_dir.path(), QStringLiteral("essai.hhp"), QStringLiteral("essai.chm"));
}

QString compileHelpProject(const QString& dir, const QString& project, const QString& made)
{
    QProcess compiler;
    compiler.setWorkingDirectory(dir);
    // The compiler walks a deeply nested list recursively: give it room.
    compiler.setChildProcessModifier([] {
        // Runs in the child before the compiler starts: the soft stack limit is raised to the hard
        // one. If getrlimit fails, the limit is left as it is.
        rlimit stack{};
        if (getrlimit(RLIMIT_STACK, &stack) == 0) {
            stack.rlim_cur = stack.rlim_max;
            setrlimit(RLIMIT_STACK, &stack);
        }
    });
    compiler.start(QStringLiteral(VESPAL_CHMCMD), {project});
    // The compiler runs to its end, however long a busy machine makes it take:
    // a test's result must not depend on the load.
    if (!compiler.waitForFinished(-1) || compiler.exitStatus() != QProcess::NormalExit ||
        compiler.exitCode() != 0)
        return QString();
    const QString path = QDir(dir).filePath(made);
    // An output file that is absent or empty counts as a failure, even after exit code 0.
    return QFile(path).size() > 0 ? path : QString();
}

QByteArray sitemapOf(const QList<std::pair<QString, QString>>& entries)
{
    QByteArray out = "<HTML><BODY>\n<UL>\n";
    for (const auto& [name, page] : entries)
        out += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name.toUtf8() +
               "\"><param name=\"Local\" value=\"" + page.toUtf8() + "\"></OBJECT>\n";
    return out + "</UL>\n</BODY></HTML>\n";
}

void setLongLists(CraftedHelp& help, int entries)
{
    QByteArray contents = "<HTML><BODY>\n";
    QList<std::pair<QString, QString>> keywords;
    for (int i = 0; i < entries; ++i) {
        // Each entry opens a list that is not closed, so N1 sits inside N0 and so on; with 3
        // entries, three lists are opened here and three closing tags are added below.
        contents += "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"N" +
                    QByteArray::number(i) + "\"><param name=\"Local\" value=\"index.html\"></OBJECT>\n";
        keywords.append(
            {QStringLiteral("Mot %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("index.html")});
    }
    contents += QByteArray("</UL>").repeated(entries) + "</BODY></HTML>\n";
    help.setFullTextSearch(false);
    help.addFile(QStringLiteral("index.html"),
                 pageOf(QStringLiteral("Profond"), QStringLiteral("<p>Profond</p>")));
    help.setContents(contents);
    help.setIndex(sitemapOf(keywords));
}

QByteArray pageOf(const QString& title, const QString& body)
{
    return "<html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() + "</title></head><body>" +
           body.toUtf8() + "</body></html>\n";
}

QByteArray pngOf(QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 u32At(const QByteArray& file, qsizetype at)
{
    // Reads without a bounds check, so the caller must keep at + 4 within the file (at + 8 for
    // u64At).
    return qFromLittleEndian<quint32>(file.constData() + at);
}

quint64 u64At(const QByteArray& file, qsizetype at)
{
    return qFromLittleEndian<quint64>(file.constData() + at);
}

QByteArray builtHelpFile()
{
    return readFile(QStringLiteral(VESPAL_BUILT_HELP_FILE));
}

qsizetype directoryEnd(const QByteArray& file)
{
    // Below 0x60 bytes, the header fields up to 0x58 + 8 are not all present, so the result is -1.
    return file.size() < 0x60 ? -1 : static_cast<qsizetype>(u64At(file, 0x48) + u64At(file, 0x50));
}

QList<std::pair<qsizetype, qsizetype>> directoryReadRanges(const QByteArray& file)
{
    const qsizetype end = directoryEnd(file);
    if (end < 0 || end > file.size())
        return {};
    const qsizetype start = static_cast<qsizetype>(u64At(file, 0x48));
    // The chunk size is read from the directory header at start + 0x10.
    const qsizetype chunk = u32At(file, start + 0x10);
    // The first range covers the file header and the directory header, up to start + 0x54.
    QList<std::pair<qsizetype, qsizetype>> ranges{{0, start + 0x54}};
    // Only whole chunks before the end are taken; a chunk size of 0 reads no chunks rather than
    // looping forever.
    for (qsizetype c = start + 0x54; chunk > 0 && c + chunk <= end; c += chunk)
        ranges.push_back({c, c + chunk - u32At(file, c + 4)});
    return ranges;
}

StoredObject storedObject(const QByteArray& file, const QByteArray& name, qsizetype from)
{
    StoredObject o;
    if (file.size() < 0x60)
        return o;
    // The directory entry: the name's length, the name, then the section, the
    // start and the length as numbers of seven bits a byte.
    const qsizetype at = file.indexOf(char(name.size()) + name, from);
    // A match at or past the directory's end is not an entry.
    if (at < 0 || at >= directoryEnd(file))
        return o;
    o.entrySection = at + 1 + name.size();
    // The start number begins right after the one section byte.
    qsizetype pos = o.entrySection + 1;
    const auto number = [&file, &pos] {
        quint64 v = 0;
        // Each byte of 0x80 or more adds its low seven bits and continues; the first byte below
        // 0x80 ends the number. For example, 0x81 0x00 gives 1 << 7 | 0 = 128.
        while (static_cast<uchar>(file[pos]) >= 0x80)
            v = v << 7 | (static_cast<uchar>(file[pos++]) & 0x7f);
        return v << 7 | static_cast<uchar>(file[pos++]);
    };
    const quint64 start = number();
    // pos has moved past the number, so pos - 1 is its last byte.
    o.entryStartLast = pos - 1;
    o.length = static_cast<qsizetype>(number());
    o.entryLengthLast = pos - 1;
    // An entry's start counts from the base read at 0x58.
    o.data = static_cast<qsizetype>(u64At(file, 0x58) + start);
    return o;
}

} // namespace test_support
