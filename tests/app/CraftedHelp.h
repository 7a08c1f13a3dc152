#pragma once

// Help files made by the tests themselves: pages, a contents list and an index
// compiled with the same compiler as the program's own help file, and the
// program's help file as the build made it, with the places of a few of its fields.

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace test_support {

class CraftedHelp {
public:
    CraftedHelp();
    // A page (or any other file) of the project, by its name inside the help file.
    void addFile(const QString& name, const QByteArray& bytes) { m_files.insert(name, bytes); }
    void setContents(const QByteArray& sitemap) { m_contents = sitemap; }
    void setIndex(const QByteArray& sitemap) { m_index = sitemap; }
    // The compiler's own search index, which the program never reads, takes
    // long to build over large pages: those files are compiled without it.
    void setFullTextSearch(bool on) { m_fullTextSearch = on; }
    // Compiles the project; the help file's path, empty when the compiler failed.
    QString compile();

private:
    QTemporaryDir m_dir;
    QMap<QString, QByteArray> m_files;
    QByteArray m_contents;
    QByteArray m_index;
    bool m_fullTextSearch = true;
};

// Compiles the project `project` of the folder `dir`; the path of the help
// file it names (`made`, in that folder), empty when the compiler failed.
QString compileHelpProject(const QString& dir, const QString& project, const QString& made);

// A file's bytes, empty when it can't be read.
QByteArray readFile(const QString& path);
// Writes `bytes` as a new regular file at `path`: whatever was there (a pipe,
// a link to a device) is removed first, never written through.
bool writeFile(const QString& path, const QByteArray& bytes);

// A sitemap list of (name, page) entries, each at the top level.
QByteArray sitemapOf(const QList<std::pair<QString, QString>>& entries);

// A help project whose contents hold `entries` entries, each nested in the one
// before ("N0", "N1"...), and whose index holds as many keywords ("Mot 00000"...),
// all of them leading to its one page, index.html.
void setLongLists(CraftedHelp& help, int entries);

// A minimal page with a title and a body.
QByteArray pageOf(const QString& title, const QString& body);

// A PNG picture of one colour.
QByteArray pngOf(QColor colour, QSize size = {4, 4});

// A help file's little-endian numbers at `at`.
quint32 u32At(const QByteArray& file, qsizetype at);
quint64 u64At(const QByteArray& file, qsizetype at);

// The help file the build compiled.
QByteArray builtHelpFile();

// Where a help file keeps one object, and the places of its directory entry's fields.
struct StoredObject {
    qsizetype entrySection = -1;    // the entry's section byte
    qsizetype entryStartLast = -1;  // the last byte of the entry's start
    qsizetype entryLengthLast = -1; // the last byte of the entry's length
    qsizetype data = -1;            // the object's first byte in the file (stored plainly)
    qsizetype length = 0;
};
// The first entry of `name` in the directory at or after `from`: a name the
// directory lists twice is found again from past its first entry.
StoredObject storedObject(const QByteArray& file, const QByteArray& name, qsizetype from = 0);
// Where the file's headers and directory end.
qsizetype directoryEnd(const QByteArray& file);
// The byte ranges [from, to) of the headers and the directory that a reader
// reads: the file and directory headers, then each chunk's header and entries,
// without the free space that pads each chunk.
QList<std::pair<qsizetype, qsizetype>> directoryReadRanges(const QByteArray& file);

inline const QByteArray kControlData = QByteArrayLiteral("::DataSpace/Storage/MSCompressed/ControlData");
inline const QByteArray kResetTable =
    QByteArrayLiteral("::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
                      "InstanceData/ResetTable");

} // namespace test_support
