#pragma once

// Reading a compiled help file: its stored objects (pages, pictures, the
// contents and index lists) and the few settings it carries (title, default
// topic). The contents and the index are sitemap pages, parsed into trees.

#include "platform/formats/ChmLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vb {

struct SitemapEntry {
    QString name;
    QString local; // the topic's path inside the file, "" for a heading
    std::vector<SitemapEntry> children;
};

// Lists nested deeper than this join the deepest one kept.
inline constexpr int kMaxSitemapDepth = 32;
// The entries read from one contents or index page, in the page's order, and
// the length a name or topic keeps: far beyond any help file (the program's
// own index holds fewer than two hundred entries), and few enough for the
// help window to list in a moment.
inline constexpr int kMaxSitemapEntries = 20000;
inline constexpr qsizetype kMaxSitemapText = 1024;

// The entries of a contents or index page (in UTF-8), nested as its lists are.
std::vector<SitemapEntry> parseSitemap(QByteArrayView html);

class ChmArchive {
public:
    // Opens the file; isOpen() tells whether it could be read. The file is read
    // whole and its compressed section expanded at once: a damaged file is
    // refused here, not found out on a page half shown.
    explicit ChmArchive(const QString& path);
    // Reads a help file already in memory, with the same checks.
    static std::unique_ptr<ChmArchive> fromBytes(QByteArray bytes);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return m_open; }
    // An object by its path inside the file ("/a.html" or "a.html"); empty when
    // it is missing or larger than anything a help page needs.
    QByteArray object(const QString& path) const;
    // The same bytes where the archive keeps them, valid while it lives.
    QByteArrayView view(const QString& path) const;
    bool contains(const QString& path) const;
    // Every page (.htm, .html) stored, in the file's order.
    QStringList pages() const;

    QString title() const { return m_title; }
    QString defaultTopic() const { return m_defaultTopic; }
    QString contentsFile() const { return m_contentsFile; }
    QString indexFile() const { return m_indexFile; }

    static QString normalise(const QString& path);

private:
    ChmArchive() = default;
    void read(QByteArray bytes);
    void readSystem();
    const ChmObject* find(const QString& path) const;
    QByteArrayView bytesOf(const ChmObject& o) const;

    bool m_open = false;
    QByteArray m_file;     // the file's bytes, as checked
    QByteArray m_expanded; // its compressed section, expanded
    ChmLayout m_layout;
    QStringList m_pages;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
};

} // namespace vb
