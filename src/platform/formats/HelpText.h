#pragma once

// The pages of a help file as the help window reads them besides showing them:
// the text its search looks through, the words its index and search compare,
// and the measure of a page's markup that tells whether it can be shown at
// all. Plain bytes and strings in, plain values out; every pass is linear in
// what it reads.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace vb {

// Text as the help window's index and search compare it: without case or
// accents, so that "clarte" finds "Clarté". Each character maps through a
// table made once from the characters' canonical decompositions, without the
// accents they carry, and their case folding: one pass over the text.
QString folded(QStringView text);

// The character a character reference names, given without its "&" and ";":
// "eacute", "#233", "#xE9"; nullopt when it names none.
std::optional<char32_t> referencedCharacter(QByteArrayView name);

// UTF-8 text with its character references replaced by the characters they name.
QString withReferencesResolved(QByteArrayView utf8);

// The words of a search, folded, in UTF-8.
QList<QByteArray> searchWords(QStringView query);

// What the search reads of a page: its title as written, and its text folded,
// in UTF-8, without markup, comments, or what the page doesn't show (its head,
// scripts, style sheets).
struct PageText {
    QString title;
    QByteArray folded;
    // Every word is in the text.
    bool containsAll(const QList<QByteArray>& words) const;
};

// Reads a page's text a piece at a time, so that a long page is read between
// other work. The page's bytes must outlive the reader.
class PageTextReader {
public:
    explicit PageTextReader(QByteArrayView html);
    ~PageTextReader();
    PageTextReader(PageTextReader&&) noexcept;
    PageTextReader& operator=(PageTextReader&&) noexcept;
    // Reads on for about `budget` more bytes of the page; true once it is all read.
    bool read(qsizetype budget);
    // How many bytes of the page are read.
    qsizetype position() const { return m_at - m_begin; }
    PageText take();

private:
    void text(char32_t c);
    void tag();
    void put(char c);
    void grow();
    void putFolded(char32_t c);

    const uchar* m_begin;
    const uchar* m_at;
    const uchar* m_end;
    QByteArray m_out; // the text read, up to m_write; room for more up to m_limit
    char* m_write = nullptr;
    char* m_limit = nullptr;
    QString m_title;
    // The elements open where the reading is, as the HTML reader nests them;
    // whether their text is hidden (within the head, a link, a script, a style
    // or a title); whether it is the first title, and whether that title is read.
    std::unique_ptr<class OpenElements> m_open;
    bool m_hidden = false;
    bool m_inTitle = false;
    bool m_titleRead = false;
};

PageText pageText(QByteArrayView html);

// What the help window shows of a page at most. The HTML layout it hands a
// page to takes up to about half a second for this much markup: its cost
// grows with each element, far faster with each level of nested tables, and
// with each style selector times each element times the elements around it.
inline constexpr qsizetype kMaxShownPage = 1024 * 1024;
inline constexpr int kMaxPageTags = 10000;
inline constexpr int kMaxPageNesting = 256;
inline constexpr int kMaxPageTableNesting = 5;
// The selectors of a page's style elements and style sheets together, at
// most, and what they may cost: selectors times tags times nesting.
inline constexpr int kMaxStyleSelectors = 5000;
inline constexpr qint64 kMaxStyleWork = 40'000'000;
// A run of text that the layout can't break into lines (no blank in it) is
// gone over again for each line it fills, so that its cost grows with the
// square of its length, and faster still with each tag written within it (a
// change of font the layout steps across): a run counts its characters, and
// kRunTagWeight for each such tag. The runs of a page, each squared, add up
// to at most kMaxRunWork: one word of 32 Ki characters, laid out in about a
// tenth of a second, or many shorter ones, within about half a second more
// than the same text in short words.
inline constexpr int kRunTagWeight = 8;
inline constexpr qint64 kMaxRunWork = qint64(32 * 1024) * (32 * 1024);

// The layout goes over what a table holds again for each table around it, so
// that its cost doubles with each level: the tags of a page, each counting 2
// to the power of the tables around it, add up to at most kMaxTableWork (as
// many tags as a page may hold, all in one table, in about half a second).
inline constexpr qint64 kMaxTableWork = 2 * kMaxPageTags;

enum class PageFit {
    Fits,
    TooLong,
    TooManyTags,
    TooDeep,
    TablesTooDeep,
    TooManySelectors,
    RunsTooLong,
    TablesTooFull
};

// A page's markup as measured: its tags, how deep its elements and its tables
// nest as the HTML reader nests them (never less deeply), the selectors of its
// own style elements, and the runs of its text that the layout can't break (a
// run is never counted shorter than the layout finds it: only blanks, the
// zero-width space and the tags of elements that start a line end one).
// Measuring stops at the first bound passed, which `fit` names.
struct PageShape {
    PageFit fit = PageFit::Fits;
    int tags = 0;
    int nesting = 0;
    int tableNesting = 0;
    int selectors = 0;
    qsizetype longestRun = 0;
    qint64 runWork = 0;   // the runs' lengths squared, added up
    qint64 tableWork = 0; // each tag, 2 to the power of the tables around it
    // The selectors this page's markup bears, its own and its style sheets' together.
    int selectorsBorne() const;
};
PageShape pageShape(QByteArrayView html);

// The selectors a style sheet holds at most: one per "{" and per ",".
int styleSelectors(QByteArrayView css);

} // namespace vb
