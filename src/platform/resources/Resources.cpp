#include "platform/resources/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

#include <utility>

namespace vb {

namespace {

struct PictureEntry {
    std::function<QImage()> make;
    QImage made;
    bool done = false;
};

struct Store {
    QHash<int, PictureEntry> pictures;
    QHash<int, QString> strings;
    QHash<int, std::function<QCursor()>> cursors;
    QHash<QString, int> registeredFontFiles; // path -> the font database's id
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

QImage LoadResPicture(int id)
{
    auto it = store().pictures.find(id);
    if (it == store().pictures.end())
        return QImage();
    if (!it->done) {
        it->made = it->make ? it->make() : QImage();
        it->done = true;
    }
    return it->made;
}

QString LoadResString(int id)
{
    return store().strings.value(id);
}

QCursor LoadResCursor(int id)
{
    const auto make = store().cursors.value(id);
    return make ? make() : QCursor(Qt::ArrowCursor);
}

bool hasResourcePicture(int id)
{
    return store().pictures.contains(id);
}

bool hasResourceString(int id)
{
    return store().strings.contains(id);
}

bool hasResourceCursor(int id)
{
    return store().cursors.contains(id);
}

void registerResourcePicture(int id, std::function<QImage()> make)
{
    PictureEntry entry;
    entry.make = std::move(make);
    store().pictures.insert(id, std::move(entry));
}

void registerResourceString(int id, QString text)
{
    store().strings.insert(id, std::move(text));
}

void registerResourceCursor(int id, std::function<QCursor()> make)
{
    store().cursors.insert(id, std::move(make));
}

// ---- Fonts --------------------------------------------------------------------

namespace {

struct Substitution {
    const char* name;
    const char* families[3]; // unused places are null
};

// Names no installed face carries go to the nearest family present; the first
// of each list that exists is used.
const Substitution kSubstitutions[] = {
    {"MS Sans Serif", {"Tahoma", "Liberation Sans", "DejaVu Sans"}},
    {"Tahoma", {"Liberation Sans", "DejaVu Sans"}},
    {"Small Fonts", {"Tahoma", "Liberation Sans", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
};

} // namespace

QString wineFontFolder()
{
    return QStringLiteral("/usr/share/wine/fonts");
}

QStringList registerPlatformFonts(const QString& folder)
{
    // Scalable outlines, except Small Fonts whose one bitmap size (11 pixels)
    // is the only size the program asks of it. The bold Tahoma of that folder
    // is left out: its strokes are as thin as the regular face's, so bold
    // captions looked regular; Qt emboldens the regular face instead, which
    // also keeps its narrower widths.
    static const char* const files[] = {"tahoma.ttf", "small_fonts.ttf", "marlett.ttf"};
    QStringList families;
    const QDir dir(folder);
    for (const char* name : files) {
        const QString path = QFileInfo(dir.filePath(QString::fromLatin1(name))).absoluteFilePath();
        if (store().registeredFontFiles.contains(path) || !QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        store().registeredFontFiles.insert(path, id);
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families << family;
        }
    }

    for (const Substitution& s : kSubstitutions) {
        QStringList nearest;
        for (const char* family : s.families)
            if (family)
                nearest << QString::fromLatin1(family);
        QFont::insertSubstitutions(QString::fromLatin1(s.name), nearest);
    }
    return families;
}

void resetResources()
{
    Store& s = store();
    s.pictures.clear();
    s.strings.clear();
    s.cursors.clear();
    for (const int id : std::as_const(s.registeredFontFiles))
        QFontDatabase::removeApplicationFont(id);
    s.registeredFontFiles.clear();
    for (const Substitution& sub : kSubstitutions)
        QFont::removeSubstitutions(QString::fromLatin1(sub.name));
}

} // namespace vb
