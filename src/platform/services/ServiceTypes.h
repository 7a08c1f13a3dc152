#pragma once

// The program's outside world, each behind an interface, and the plain values
// the interfaces exchange. Free of widgets, so that computation code can take a
// service as a parameter; the Qt implementations and the accessor the windows
// use are in Services.h.

#include "platform/numeric/Numeric.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace vb {

// Message box buttons, icons and results, with the original numeric values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows `prompt` as plain text; `style` is buttons + icon; returns a MsgBoxResult.
    virtual int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title) = 0;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // `filter` in Qt's form, e.g. "Images (*.bmp *.jpg)". nullopt when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    // `proposed` is a full path or a bare name; the dialog asks before overwriting.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& proposed,
                                            const QString& filter) = 0;
};

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // Opens on `initial` with the sixteen custom colours; nullopt when cancelled.
    virtual std::optional<Color> chooseColor(QWidget* parent, Color initial,
                                             std::array<Color, 16>& customColours) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void clear() = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual QImage image() const = 0;

    // What a copy button does: the clipboard holds the picture and nothing else.
    void putImage(const QImage& picture)
    {
        clear();
        setImage(picture);
    }
};

class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual QSize screenSize() const = 0; // pixels
    virtual QRect workArea() const = 0;   // pixels, the screen less task bars
    virtual double twipsPerPixel() const { return 15.0; }
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a web address in the user's browser; false when nothing could open it.
    virtual bool openUrl(const QString& address) = 0;
};

class DownloadService {
public:
    virtual ~DownloadService() = default;
    // Fetches `url` into the file `path`. False on any failure, on a transfer
    // longer than `timeoutMs` or a body larger than `maxBytes`; the file is then
    // left absent or as it was.
    virtual bool downloadToFile(const QString& url, const QString& path, int timeoutMs, qint64 maxBytes) = 0;
};

class RandomService {
public:
    virtual ~RandomService() = default;
    virtual void randomize() = 0; // seeds from the clock (or the fixed test seed)
    virtual float rnd() = 0;      // uniform in [0, 1)
};

class WindowOrderService {
public:
    virtual ~WindowOrderService() = default;
    virtual void setTopmost(QWidget* window, bool topmost) = 0;
};

// ---- Registry -----------------------------------------------------------------------

// A store of named string values under keys, below a few roots; key paths and
// value names compare without regard to case.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };
inline constexpr int REG_SZ = 1;
inline constexpr int REG_EXPAND_SZ = 2;
struct RegistryValue {
    QString name;
    int type = REG_SZ;
    QString data;
};

class RegistryService {
public:
    virtual ~RegistryService() = default;
    // The values of a key in the order they were written; nullopt when the key
    // does not exist or can't be opened with the access asked for.
    virtual std::optional<std::vector<RegistryValue>> values(RegistryRoot root, const QString& key,
                                                             bool fullAccess = false) const = 0;
    // Creates the key when missing; false when it can't.
    virtual bool createKey(RegistryRoot root, const QString& key) = 0;
    // Writes a value, replacing one of the same name; false when the key is missing.
    virtual bool setValue(RegistryRoot root, const QString& key, const RegistryValue& value) = 0;
    // False when the key or the value is missing.
    virtual bool deleteValue(RegistryRoot root, const QString& key, const QString& name) = 0;
};

// The store kept in memory for the life of the program (what the program uses,
// and what tests fill).
class MemoryRegistry final : public RegistryService {
public:
    std::optional<std::vector<RegistryValue>> values(RegistryRoot root, const QString& key,
                                                     bool fullAccess = false) const override;
    bool createKey(RegistryRoot root, const QString& key) override;
    bool setValue(RegistryRoot root, const QString& key, const RegistryValue& value) override;
    bool deleteValue(RegistryRoot root, const QString& key, const QString& name) override;
    // Keys that refuse full access, as a system key refuses a user.
    void denyFullAccess(RegistryRoot root, const QString& key);

private:
    static QString path(RegistryRoot root, const QString& key);
    QHash<QString, std::vector<RegistryValue>> m_keys;
    QHash<QString, bool> m_denied;
};

// ---- Compiled help -----------------------------------------------------------------------

// Commands of the help engine, with the numbers of the published help interface.
namespace hh {
inline constexpr unsigned HH_DISPLAY_TOPIC = 0;
inline constexpr unsigned HH_DISPLAY_TOC = 1;
inline constexpr unsigned HH_DISPLAY_INDEX = 2;
inline constexpr unsigned HH_DISPLAY_SEARCH = 3;
inline constexpr unsigned HH_KEYWORD_LOOKUP = 13;
inline constexpr unsigned HH_DISPLAY_TEXT_POPUP = 14;
inline constexpr unsigned HH_HELP_CONTEXT = 15;
inline constexpr unsigned HH_CLOSE_ALL = 18;
inline constexpr unsigned HH_ALINK_LOOKUP = 19;
} // namespace hh

struct HH_FTS_QUERY {
    bool fUniCodeStrings = false;
    QString pszSearchQuery;
    int iProximity = 0;
    bool fStemmedSearch = false;
    bool fTitleOnly = false;
    bool fExecute = true;
    QString pszWindow;
    bool operator==(const HH_FTS_QUERY&) const = default;
};

// Keyword and associative-link lookups; an absent text is "no text at all".
struct HH_AKLINK {
    bool fReserved = false;
    QString pszKeywords;
    std::optional<QString> pszUrl;
    std::optional<QString> pszMsgText;
    std::optional<QString> pszMsgTitle;
    std::optional<QString> pszWindow;
    bool fIndexOnFail = false;
    bool operator==(const HH_AKLINK&) const = default;
};

struct HH_POPUP {
    quintptr hinst = 0;
    quint32 idString = 0;
    std::optional<QString> pszText;
    // The text given as the number of one of the program's strings.
    std::optional<quint16> textResource;
    QPoint pt;
    Color clrForeground = 0;
    Color clrBackground = 0;
    QRect rcMargins{QPoint(-1, -1), QPoint(-1, -1)};
    QString pszFont;
    bool operator==(const HH_POPUP&) const = default;
};

// The data word of a help call: nothing, a number, a text or one of the records.
using HelpData = std::variant<std::monostate, quintptr, QString, HH_FTS_QUERY, HH_AKLINK, HH_POPUP>;

class HelpEngineService {
public:
    virtual ~HelpEngineService() = default;
    // Carries out one command on a compiled help file ("file", "file>window" or
    // "file::/topic.txt"); returns the help window's handle, 0 when it opened none.
    virtual quintptr HtmlHelp(QWidget* caller, const QString& file, unsigned command,
                              const HelpData& data) = 0;
};

} // namespace vb
