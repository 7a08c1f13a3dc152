#include "platform/resources/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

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
    QSet<QString> registeredFontFiles;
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
        store().registeredFontFiles.insert(path);
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families << family;
        }
    }

    // Names no installed face carries go to the nearest family present; the
    // first of each list that exists is used.
    const QString sans = QStringLiteral("Liberation Sans");
    const QString dejavu = QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Tahoma"), sans, dejavu});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {sans, dejavu});
    QFont::insertSubstitutions(QStringLiteral("Small Fonts"), {QStringLiteral("Tahoma"), sans, dejavu});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {sans, dejavu});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    return families;
}

} // namespace vb
