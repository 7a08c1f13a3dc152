#include "platform/formats/HelpText.h"

#include <QChar>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace vb {

namespace {

// ---- Folding ---------------------------------------------------------------------------------

// Table values that are no character: the character folds to nothing (an
// accent alone), or to several characters, kept aside.
constexpr char16_t kFoldsToNothing = 0xd800;
constexpr char16_t kFoldsToSeveral = 0xd801;

// What each character of the Basic Multilingual Plane folds to: its canonical
// decomposition without the non-spacing marks (the accents), each character
// case-folded. A text folds character by character to what folding it whole
// would give: decomposing a text decomposes each of its characters, and only
// the marks that are left out would be reordered.
struct FoldTable {
    std::array<char16_t, 0x10000> single{};
    QHash<char16_t, QString> several;

    FoldTable()
    {
        for (char32_t u = 0; u < 0x10000; ++u) {
            const QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate())
                continue; // halves of characters beyond the plane are never folded
            const QString decomposed = c.decompositionTag() == QChar::Canonical
                                           ? QString(c).normalized(QString::NormalizationForm_D)
                                           : QString(c);
            QString out;
            for (const QChar d : decomposed)
                if (d.category() != QChar::Mark_NonSpacing)
                    out.append(d.toCaseFolded());
            if (out.isEmpty()) {
                single[u] = kFoldsToNothing;
            } else if (out.size() == 1) {
                single[u] = out.front().unicode();
            } else {
                single[u] = kFoldsToSeveral;
                several.insert(static_cast<char16_t>(u), out);
            }
        }
    }
};

const FoldTable& foldTable()
{
    static const FoldTable table;
    return table;
}

// ---- Character references ------------------------------------------------------------------

struct NamedCharacter {
    std::string_view name;
    char16_t code;
};

// The named references of HTML 4, with "apos".
const std::vector<NamedCharacter>& namedCharacters()
{
    static const std::vector<NamedCharacter> sorted = [] {
        std::vector<NamedCharacter> list = {
            {"quot", 34},     {"amp", 38},       {"apos", 39},      {"lt", 60},       {"gt", 62},
            {"OElig", 338},   {"oelig", 339},    {"Scaron", 352},   {"scaron", 353},  {"Yuml", 376},
            {"fnof", 402},    {"circ", 710},     {"tilde", 732},    {"Alpha", 913},   {"Beta", 914},
            {"Gamma", 915},   {"Delta", 916},    {"Epsilon", 917},  {"Zeta", 918},    {"Eta", 919},
            {"Theta", 920},   {"Iota", 921},     {"Kappa", 922},    {"Lambda", 923},  {"Mu", 924},
            {"Nu", 925},      {"Xi", 926},       {"Omicron", 927},  {"Pi", 928},      {"Rho", 929},
            {"Sigma", 931},   {"Tau", 932},      {"Upsilon", 933},  {"Phi", 934},     {"Chi", 935},
            {"Psi", 936},     {"Omega", 937},    {"alpha", 945},    {"beta", 946},    {"gamma", 947},
            {"delta", 948},   {"epsilon", 949},  {"zeta", 950},     {"eta", 951},     {"theta", 952},
            {"iota", 953},    {"kappa", 954},    {"lambda", 955},   {"mu", 956},      {"nu", 957},
            {"xi", 958},      {"omicron", 959},  {"pi", 960},       {"rho", 961},     {"sigmaf", 962},
            {"sigma", 963},   {"tau", 964},      {"upsilon", 965},  {"phi", 966},     {"chi", 967},
            {"psi", 968},     {"omega", 969},    {"thetasym", 977}, {"upsih", 978},   {"piv", 982},
            {"ensp", 8194},   {"emsp", 8195},    {"thinsp", 8201},  {"zwnj", 8204},   {"zwj", 8205},
            {"lrm", 8206},    {"rlm", 8207},     {"ndash", 8211},   {"mdash", 8212},  {"lsquo", 8216},
            {"rsquo", 8217},  {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},  {"bdquo", 8222},
            {"dagger", 8224}, {"Dagger", 8225},  {"bull", 8226},    {"hellip", 8230}, {"permil", 8240},
            {"prime", 8242},  {"Prime", 8243},   {"lsaquo", 8249},  {"rsaquo", 8250}, {"oline", 8254},
            {"frasl", 8260},  {"euro", 8364},    {"image", 8465},   {"weierp", 8472}, {"real", 8476},
            {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},    {"uarr", 8593},   {"rarr", 8594},
            {"darr", 8595},   {"harr", 8596},    {"crarr", 8629},   {"lArr", 8656},   {"uArr", 8657},
            {"rArr", 8658},   {"dArr", 8659},    {"hArr", 8660},    {"forall", 8704}, {"part", 8706},
            {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},   {"isin", 8712},   {"notin", 8713},
            {"ni", 8715},     {"prod", 8719},    {"sum", 8721},     {"minus", 8722},  {"lowast", 8727},
            {"radic", 8730},  {"prop", 8733},    {"infin", 8734},   {"ang", 8736},    {"and", 8743},
            {"or", 8744},     {"cap", 8745},     {"cup", 8746},     {"int", 8747},    {"there4", 8756},
            {"sim", 8764},    {"cong", 8773},    {"asymp", 8776},   {"ne", 8800},     {"equiv", 8801},
            {"le", 8804},     {"ge", 8805},      {"sub", 8834},     {"sup", 8835},    {"nsub", 8836},
            {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},   {"otimes", 8855}, {"perp", 8869},
            {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},   {"lfloor", 8970}, {"rfloor", 8971},
            {"lang", 9001},   {"rang", 9002},    {"loz", 9674},     {"spades", 9824}, {"clubs", 9827},
            {"hearts", 9829}, {"diams", 9830},
        };
        // Latin-1, from U+00A0 on, in the order of its characters.
        static constexpr std::string_view latin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
            "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
            "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
            "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
            "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
            "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
            "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
            "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
            "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
            "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
        };
        for (std::size_t i = 0; i < std::size(latin1); ++i)
            list.push_back({latin1[i], static_cast<char16_t>(0xa0 + i)});
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return list;
    }();
    return sorted;
}

// Numbers 128 to 159 name the characters Windows-1252 puts there, as pages
// written on Windows mean them.
constexpr char16_t kWindows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

bool isBlank(uchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// At an "&": the length of the reference that starts there and the character
// it names; 0 when it is a plain "&". A reference ends with ";" within nine
// characters, or with the text.
qsizetype referenceAt(const uchar* at, const uchar* end, char32_t& character)
{
    const uchar* name = at + 1;
    const uchar* limit = end - name > 9 ? name + 9 : end;
    const uchar* q = name;
    while (q < limit && *q != ';' && !isBlank(*q))
        ++q;
    const bool closed = q < limit && *q == ';';
    if (q == name || !(closed || q == end))
        return 0;
    const std::optional<char32_t> c =
        referencedCharacter(QByteArrayView(reinterpret_cast<const char*>(name), q - name));
    if (!c)
        return 0;
    character = *c;
    return (closed ? q + 1 : q) - at;
}

// The character at `p` (which moves past it); U+FFFD for a byte that starts
// no well-formed UTF-8 sequence.
char32_t decodeUtf8(const uchar*& p, const uchar* end)
{
    const uchar c = *p++;
    if (c < 0x80)
        return c;
    int more = 0;
    char32_t code = 0, least = 0;
    if (c >= 0xc2 && c <= 0xdf) {
        more = 1, code = c & 0x1f, least = 0x80;
    } else if (c >= 0xe0 && c <= 0xef) {
        more = 2, code = c & 0x0f, least = 0x800;
    } else if (c >= 0xf0 && c <= 0xf4) {
        more = 3, code = c & 0x07, least = 0x10000;
    } else {
        return 0xfffd;
    }
    const uchar* q = p;
    for (int i = 0; i < more; ++i) {
        if (q == end || (*q & 0xc0) != 0x80)
            return 0xfffd;
        code = code << 6 | (*q++ & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0xfffd;
    p = q;
    return code;
}

// ---- Markup ------------------------------------------------------------------------------------

// The elements whose name matters to the reading of a page's text and to the
// nesting of its elements, as the HTML reader knows them. Inline ones hold
// text within a line; the text within a head, a link, a script, a style or a
// title is not shown. Anything not named here counts as neither inline nor a
// block.
enum class Element : uchar {
    Other,
    Inline,
    Block,
    P,
    Li,
    Td,
    Th,
    Tr,
    Table,
    TableSection,
    Caption,
    Dl,
    Dt,
    Dd,
    Body,
    Head,
    Link,
    Title,
    Script,
    Style,
    Br,
    Hr,
    Img,
    Meta,
};

Element elementNamed(QByteArrayView name)
{
    static const QHash<QByteArray, Element> known = [] {
        QHash<QByteArray, Element> h;
        for (const char* n :
             {"a",    "address", "b",    "big",   "cite", "code",   "dfn", "em",  "font", "html", "i",  "kbd",
              "nobr", "s",       "samp", "small", "span", "strong", "sub", "sup", "tt",   "u",    "var"})
            h.insert(n, Element::Inline);
        for (const char* n :
             {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "ul", "pre"})
            h.insert(n, Element::Block);
        const std::pair<const char*, Element> others[] = {
            {"p", Element::P},
            {"li", Element::Li},
            {"td", Element::Td},
            {"th", Element::Th},
            {"tr", Element::Tr},
            {"table", Element::Table},
            {"thead", Element::TableSection},
            {"tbody", Element::TableSection},
            {"tfoot", Element::TableSection},
            {"caption", Element::Caption},
            {"dl", Element::Dl},
            {"dt", Element::Dt},
            {"dd", Element::Dd},
            {"body", Element::Body},
            {"qt", Element::Body},
            {"head", Element::Head},
            {"link", Element::Link},
            {"title", Element::Title},
            {"script", Element::Script},
            {"style", Element::Style},
            {"br", Element::Br},
            {"hr", Element::Hr},
            {"img", Element::Img},
            {"meta", Element::Meta},
        };
        for (const auto& [n, e] : others)
            h.insert(n, e);
        return h;
    }();
    char lower[12];
    if (name.size() >= qsizetype(sizeof lower))
        return Element::Other;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return known.value(QByteArray::fromRawData(lower, name.size()), Element::Other);
}

// Elements that never hold others: what follows them goes beside them.
bool isVoid(Element e)
{
    return e == Element::Img || e == Element::Hr || e == Element::Br || e == Element::Meta;
}

// Elements whose start and end part the text of a page into lines.
bool breaksLine(Element e)
{
    switch (e) {
    case Element::Other:
    case Element::Inline:
    case Element::Head:
    case Element::Link:
    case Element::Title:
    case Element::Script:
    case Element::Style:
    case Element::Img:
    case Element::Meta:
        return false;
    default:
        return true;
    }
}

QByteArrayView bytesBetween(const uchar* from, const uchar* to)
{
    return QByteArrayView(reinterpret_cast<const char*>(from), to - from);
}

struct Tag {
    enum Kind { Start, End, Other } kind = Other;
    QByteArrayView name;
    Element element = Element::Other;
    bool closed = false; // written "<tag ... />"
};

// A word within a tag, read as the HTML reader reads one: a quoted text, or
// the bytes up to ">", "/>", "<", "=" or a blank.
const uchar* readWord(const uchar* p, const uchar* end, QByteArrayView& word)
{
    if (p < end && (*p == '"' || *p == '\'')) {
        const uchar quote = *p++;
        const auto* close = static_cast<const uchar*>(std::memchr(p, quote, end - p));
        word = bytesBetween(p, close ? close : end);
        return close ? close + 1 : end;
    }
    const uchar* q = p;
    while (q < end && *q != '>' && *q != '<' && *q != '=' && !isBlank(*q) &&
           !(*q == '/' && q + 1 < end && q[1] == '>'))
        ++q;
    word = bytesBetween(p, q);
    return q;
}

// The tag at `p` (its "<"), read as the HTML reader reads it: the reader
// takes every "<" of the text for the start of a tag, a quoted attribute
// value may hold ">", and a comment runs to "-->". Returns where it ends.
const uchar* readTag(const uchar* p, const uchar* end, Tag& tag)
{
    const uchar* q = p + 1;
    while (q < end && isBlank(*q))
        ++q;
    tag = Tag();
    if (q < end && *q == '!') {
        ++q;
        if (end - q >= 2 && q[0] == '-' && q[1] == '-') {
            static constexpr std::string_view close = "-->";
            const std::string_view rest(reinterpret_cast<const char*>(q + 2), end - q - 2);
            const std::size_t at = rest.find(close);
            return at == std::string_view::npos ? end : q + 2 + at + close.size();
        }
        const auto* gt = static_cast<const uchar*>(std::memchr(q, '>', end - q));
        return gt ? gt + 1 : end;
    }
    if (q < end && *q == '/') {
        tag.kind = Tag::End;
        q = readWord(q + 1, end, tag.name);
        tag.element = elementNamed(tag.name);
        const auto* gt = static_cast<const uchar*>(std::memchr(q, '>', end - q));
        return gt ? gt + 1 : end;
    }
    tag.kind = Tag::Start;
    q = readWord(q, end, tag.name);
    tag.element = elementNamed(tag.name);
    if (q < end && isBlank(*q)) {
        for (;;) {
            while (q < end && isBlank(*q))
                ++q;
            if (q == end || *q == '>' || *q == '/')
                break;
            QByteArrayView key, value;
            q = readWord(q, end, key);
            if (key.isEmpty())
                break;
            while (q < end && isBlank(*q))
                ++q;
            if (q < end && *q == '=') {
                ++q;
                while (q < end && isBlank(*q))
                    ++q;
                q = readWord(q, end, value);
            }
        }
    }
    while (q < end && *q != '>') {
        if (*q == '/')
            tag.closed = true;
        ++q;
    }
    return q < end ? q + 1 : end;
}

// Where an element may stand, as the HTML reader places one: a cell in a row,
// a row in a table...; otherwise it goes up until it may.
bool allowedIn(Element e, Element parent)
{
    switch (e) {
    case Element::Dd:
        return parent == Element::Dt || parent == Element::Dl;
    case Element::Dt:
        return parent == Element::Dl;
    case Element::Tr:
        return parent == Element::Table || parent == Element::TableSection;
    case Element::Th:
    case Element::Td:
        return parent == Element::Tr;
    case Element::TableSection:
    case Element::Caption:
        return parent == Element::Table;
    case Element::Body:
        return parent != Element::Head;
    default:
        return true;
    }
}

// The name of an element as the reader compares names: without ASCII case.
quint64 nameKey(QByteArrayView name)
{
    quint64 h = 14695981039346656037ull;
    for (const char c : name)
        h = (h ^ uchar(c >= 'A' && c <= 'Z' ? c + 32 : c)) * 1099511628211ull;
    return h;
}

} // namespace

// The elements open at a point of a page, nested as the HTML reader nests
// them: its rules for paragraphs, list items, rows and cells, and the table
// and row it adds around a cell written without them. The rules that would
// only nest an element less deeply are left out, so the depth is never below
// the reader's. Each step costs a constant time, over a page as a whole.
class OpenElements {
public:
    // Beyond `limit` open elements, more are not kept: their end tags then find nothing to close.
    explicit OpenElements(int limit) : m_limit(limit) {}

    int depth() const { return int(m_open.size()); }
    int tables() const { return count(Element::Table); }
    int count(Element e) const { return m_kinds[std::size_t(e)]; }

    void start(const Tag& tag)
    {
        const Element e = tag.element;
        if (e == Element::Td && count(Element::Tr) == 0) {
            push("table", Element::Table);
            push("tr", Element::Tr);
        } else if (e == Element::Tr && count(Element::Table) == 0) {
            push("table", Element::Table);
        }
        qsizetype parent = qsizetype(m_open.size()) - 1;
        // A paragraph closes the inline elements of a paragraph it is written in, and that paragraph.
        if (e == Element::P && parent >= 0) {
            const qsizetype block = m_open[parent].blockAtOrBelow;
            if (block >= 0 && m_open[block].element == Element::P)
                parent = block;
        }
        if (parent >= 0 && (e == Element::P || e == Element::Li) && m_open[parent].element == e)
            --parent;
        while (parent >= 0 && !allowedIn(e, m_open[parent].element))
            --parent;
        keep(parent + 1);
        if (!tag.name.isEmpty() && !tag.closed && !isVoid(e))
            push(tag.name, e);
    }

    void end(const Tag& tag)
    {
        if (tag.name.isEmpty())
            return;
        const quint64 key = nameKey(tag.name);
        if (m_named.value(key) == 0)
            return;
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i)
            if (m_open[i].key == key && m_open[i].name.compare(tag.name, Qt::CaseInsensitive) == 0) {
                keep(i);
                return;
            }
    }

private:
    struct Open {
        QByteArrayView name;
        quint64 key;
        Element element;
        qsizetype blockAtOrBelow; // the nearest element not inline, this one or below
    };

    void push(QByteArrayView name, Element e)
    {
        if (int(m_open.size()) >= m_limit)
            return;
        const qsizetype below = m_open.empty() ? -1 : m_open.back().blockAtOrBelow;
        const quint64 key = nameKey(name);
        m_open.push_back({name, key, e, e == Element::Inline ? below : qsizetype(m_open.size())});
        ++m_kinds[std::size_t(e)];
        ++m_named[key];
    }
    void keep(qsizetype count)
    {
        while (qsizetype(m_open.size()) > count) {
            --m_kinds[std::size_t(m_open.back().element)];
            // A name no longer open leaves the count, which then holds no
            // more names than there are elements open.
            const auto named = m_named.find(m_open.back().key);
            if (--*named == 0)
                m_named.erase(named);
            m_open.pop_back();
        }
    }

    int m_limit;
    std::vector<Open> m_open;
    std::array<int, std::size_t(Element::Meta) + 1> m_kinds{};
    QHash<quint64, int> m_named;
};

namespace {

// Searches `text` for `word` in time linear in both.
bool containsWord(const QByteArray& text, const QByteArray& word)
{
    return word.isEmpty() || ::memmem(text.constData(), std::size_t(text.size()), word.constData(),
                                      std::size_t(word.size())) != nullptr;
}

// The longest title kept: far beyond any page's.
constexpr qsizetype kMaxTitle = 1024;
// The open elements the search's reading keeps track of: beyond them a page
// is nothing any reader shows, and its text is read as it comes.
constexpr int kMaxReadNesting = 4096;

} // namespace

// ---- Public ------------------------------------------------------------------------------------

QString folded(QStringView text)
{
    const FoldTable& table = foldTable();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSurrogate()) {
            out.append(c);
            continue;
        }
        const char16_t f = table.single[u];
        if (f == kFoldsToSeveral)
            out.append(table.several.value(u));
        else if (f != kFoldsToNothing)
            out.append(QChar(f));
    }
    return out;
}

std::optional<char32_t> referencedCharacter(QByteArrayView name)
{
    if (name.isEmpty())
        return std::nullopt;
    const std::string_view wanted(name.data(), std::size_t(name.size()));
    const auto& named = namedCharacters();
    const auto found =
        std::lower_bound(named.begin(), named.end(), wanted,
                         [](const NamedCharacter& n, std::string_view w) { return n.name < w; });
    if (found != named.end() && found->name == wanted)
        return found->code;
    if (name.size() < 2 || name.front() != '#')
        return std::nullopt;
    QByteArrayView digits = name.sliced(1);
    int base = 10;
    if (digits.front() == 'x' || digits.front() == 'X') {
        digits = digits.sliced(1);
        base = 16;
    }
    bool ok = false;
    char32_t code = digits.toUInt(&ok, base);
    if (!ok)
        return std::nullopt;
    if (code >= 0x80 && code < 0xa0)
        code = kWindows1252High[code - 0x80];
    if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        code = 0xfffd;
    return code;
}

QString withReferencesResolved(QByteArrayView utf8)
{
    if (!utf8.contains('&'))
        return QString::fromUtf8(utf8);
    QString out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const uchar*>(utf8.data());
    const uchar* end = p + utf8.size();
    while (p < end) {
        char32_t c = 0;
        if (*p == '&') {
            const qsizetype n = referenceAt(p, end, c);
            p += n ? n : 1;
            if (!n)
                c = '&';
        } else {
            c = decodeUtf8(p, end);
        }
        out.append(QStringView(QChar::fromUcs4(c)));
    }
    return out;
}

QList<QByteArray> searchWords(QStringView query)
{
    QList<QByteArray> words;
    const QString text = folded(query);
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i].isSpace();
        if (blank && start >= 0) {
            words << QStringView(text).sliced(start, i - start).toUtf8();
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

bool PageText::containsAll(const QList<QByteArray>& words) const
{
    return std::all_of(words.cbegin(), words.cend(),
                       [this](const QByteArray& w) { return containsWord(folded, w); });
}

PageTextReader::~PageTextReader() = default;
PageTextReader::PageTextReader(PageTextReader&&) noexcept = default;
PageTextReader& PageTextReader::operator=(PageTextReader&&) noexcept = default;

PageTextReader::PageTextReader(QByteArrayView html)
    : m_begin(reinterpret_cast<const uchar*>(html.data())), m_at(m_begin), m_end(m_begin + html.size()),
      m_open(std::make_unique<OpenElements>(kMaxReadNesting))
{
    // The text of a page is no longer than the page but for a few characters
    // that fold to longer ones: room for it all at once, grown only for those.
    m_out.resize(std::max<qsizetype>(64, html.size()));
    m_write = m_out.data();
    m_limit = m_write + m_out.size();
}

bool PageTextReader::read(qsizetype budget)
{
    const uchar* stop = m_end - m_at > budget ? m_at + budget : m_end;
    while (m_at < stop) {
        const uchar c = *m_at;
        if (c == '<') {
            tag();
        } else if (m_hidden && !m_inTitle) {
            // Text nobody sees, up to the next tag.
            const auto* next = static_cast<const uchar*>(std::memchr(m_at, '<', m_end - m_at));
            m_at = next ? next : m_end;
        } else if (c == '&') {
            char32_t ch = '&';
            const qsizetype n = referenceAt(m_at, m_end, ch);
            m_at += n ? n : 1;
            text(ch);
        } else if (c < 0x80 && !m_inTitle) {
            put(c >= 'A' && c <= 'Z' ? char(c + 32) : char(c));
            ++m_at;
        } else {
            text(decodeUtf8(m_at, m_end));
        }
    }
    return m_at == m_end;
}

void PageTextReader::text(char32_t c)
{
    if (m_inTitle) {
        if (m_title.size() < kMaxTitle)
            m_title.append(QStringView(QChar::fromUcs4(c)));
        return;
    }
    // A no-break space reads as a space.
    putFolded(c == 0xa0 ? U' ' : c);
}

void PageTextReader::tag()
{
    Tag t;
    m_at = readTag(m_at, m_end, t);
    if (t.kind == Tag::Start)
        m_open->start(t);
    else if (t.kind == Tag::End)
        m_open->end(t);
    else
        return;
    const bool inTitle = m_open->count(Element::Title) > 0;
    m_titleRead = m_titleRead || (!inTitle && !m_title.isEmpty());
    m_hidden = inTitle || m_open->count(Element::Head) > 0 || m_open->count(Element::Link) > 0 ||
               m_open->count(Element::Script) > 0 || m_open->count(Element::Style) > 0;
    m_inTitle = inTitle && !m_titleRead;
    if (breaksLine(t.element))
        put('\n');
    else if (t.element == Element::Img)
        put(' ');
}

void PageTextReader::put(char c)
{
    if (m_write == m_limit) [[unlikely]]
        grow();
    *m_write++ = c;
}

void PageTextReader::grow()
{
    const qsizetype used = m_write - m_out.data();
    m_out.resize(m_out.size() * 2);
    m_write = m_out.data() + used;
    m_limit = m_out.data() + m_out.size();
}

void PageTextReader::putFolded(char32_t c)
{
    char16_t units[1];
    QStringView mapped;
    if (c < 0x80) {
        put(c >= 'A' && c <= 'Z' ? char(c + 32) : char(c));
        return;
    }
    if (c <= 0xffff) {
        const FoldTable& table = foldTable();
        const char16_t f = table.single[c];
        if (f == kFoldsToNothing)
            return;
        if (f == kFoldsToSeveral) {
            mapped = table.several.value(static_cast<char16_t>(c));
        } else {
            units[0] = f;
            mapped = QStringView(units, 1);
        }
    }
    const auto encode = [this](char32_t u) {
        if (u < 0x80) {
            put(char(u));
        } else if (u < 0x800) {
            put(char(0xc0 | u >> 6));
            put(char(0x80 | (u & 0x3f)));
        } else if (u < 0x10000) {
            put(char(0xe0 | u >> 12));
            put(char(0x80 | (u >> 6 & 0x3f)));
            put(char(0x80 | (u & 0x3f)));
        } else {
            put(char(0xf0 | u >> 18));
            put(char(0x80 | (u >> 12 & 0x3f)));
            put(char(0x80 | (u >> 6 & 0x3f)));
            put(char(0x80 | (u & 0x3f)));
        }
    };
    if (c > 0xffff) {
        // Beyond the plane the table covers: as written.
        encode(c);
        return;
    }
    for (const QChar u : mapped)
        encode(u.unicode());
}

PageText PageTextReader::take()
{
    PageText out;
    // The room left over is given back when it is worth a copy of the text.
    const qsizetype used = m_write - m_out.data();
    const bool roomy = m_out.size() - used > used / 4;
    m_out.truncate(used);
    if (roomy)
        m_out.squeeze();
    out.folded = std::move(m_out);
    out.title = m_title.simplified();
    m_out = QByteArray();
    m_write = m_limit = nullptr;
    return out;
}

PageText pageText(QByteArrayView html)
{
    PageTextReader reader(html);
    reader.read(html.size());
    return reader.take();
}

int PageShape::selectorsBorne() const
{
    const qint64 work = qint64(std::max(tags, 1)) * std::max(nesting, 1);
    return int(std::min<qint64>(kMaxStyleSelectors, kMaxStyleWork / work));
}

int styleSelectors(QByteArrayView css)
{
    if (css.isEmpty())
        return 0;
    return int(std::min<qsizetype>(css.count('{') + css.count(','), kMaxStyleSelectors + 1));
}

namespace {

// The runs of a page's text that the layout can't break into lines, as they
// are read: each ends at a blank, a zero-width space (written or as a
// reference) or the tag of an element that starts a line.
class Runs {
public:
    explicit Runs(PageShape& shape) : m_shape(shape) {}

    void text(const uchar* p, const uchar* end)
    {
        while (p < end) {
            const uchar c = *p;
            if (isBlank(c)) {
                close();
                ++p;
            } else if (c == '&') {
                char32_t named = '&';
                const qsizetype n = referenceAt(p, end, named);
                p += n ? n : 1;
                if ((named < 0x80 && isBlank(uchar(named))) || named == kZeroWidthSpace)
                    close();
                else
                    ++m_run;
            } else if (c == 0xe2 && end - p >= 3 && p[1] == 0x80 && p[2] == 0x8b) {
                close();
                p += 3;
            } else {
                // Each character once: the bytes that carry on a UTF-8 sequence add nothing.
                m_run += (c & 0xc0) != 0x80;
                ++p;
            }
        }
    }
    void tag(bool startsLine)
    {
        if (startsLine)
            close();
        else
            m_run += kRunTagWeight;
    }
    // True once the page's runs have passed their bound.
    bool close()
    {
        m_shape.longestRun = std::max(m_shape.longestRun, m_run);
        m_shape.runWork += qint64(m_run) * m_run;
        m_run = 0;
        return m_shape.runWork > kMaxRunWork;
    }
    bool passed() const { return m_shape.runWork + qint64(m_run) * m_run > kMaxRunWork; }

private:
    static constexpr char32_t kZeroWidthSpace = 0x200b;
    PageShape& m_shape;
    qsizetype m_run = 0;
};

} // namespace

PageShape pageShape(QByteArrayView html)
{
    PageShape shape;
    if (html.size() > kMaxShownPage) {
        shape.fit = PageFit::TooLong;
        return shape;
    }
    const auto* p = reinterpret_cast<const uchar*>(html.data());
    const uchar* end = p + html.size();
    OpenElements open(kMaxPageNesting + 1);
    Runs runs(shape);
    int inStyle = 0;
    while (p < end) {
        const auto* lt = static_cast<const uchar*>(std::memchr(p, '<', end - p));
        if (inStyle > 0) {
            shape.selectors += styleSelectors(bytesBetween(p, lt ? lt : end));
            if (shape.selectors > kMaxStyleSelectors) {
                shape.fit = PageFit::TooManySelectors;
                return shape;
            }
        } else if (open.count(Element::Script) == 0 && open.count(Element::Title) == 0) {
            runs.text(p, lt ? lt : end);
            if (runs.passed()) {
                runs.close();
                shape.fit = PageFit::RunsTooLong;
                return shape;
            }
        }
        if (!lt)
            break;
        if (++shape.tags > kMaxPageTags) {
            shape.fit = PageFit::TooManyTags;
            return shape;
        }
        Tag t;
        p = readTag(lt, end, t);
        if (t.kind == Tag::Start)
            open.start(t);
        else if (t.kind == Tag::End)
            open.end(t);
        if (t.kind != Tag::Other)
            runs.tag(breaksLine(t.element));
        if (t.element == Element::Style && t.kind == Tag::Start && !t.closed)
            ++inStyle;
        else if (t.element == Element::Style && t.kind == Tag::End && inStyle > 0)
            --inStyle;
        shape.nesting = std::max(shape.nesting, open.depth());
        shape.tableNesting = std::max(shape.tableNesting, open.tables());
        if (shape.nesting > kMaxPageNesting) {
            shape.fit = PageFit::TooDeep;
            return shape;
        }
        if (shape.tableNesting > kMaxPageTableNesting) {
            shape.fit = PageFit::TablesTooDeep;
            return shape;
        }
        shape.tableWork += qint64(1) << open.tables();
        if (shape.tableWork > kMaxTableWork) {
            shape.fit = PageFit::TablesTooFull;
            return shape;
        }
    }
    if (runs.close())
        shape.fit = PageFit::RunsTooLong;
    else if (shape.selectors > shape.selectorsBorne())
        shape.fit = PageFit::TooManySelectors;
    return shape;
}

} // namespace vb
