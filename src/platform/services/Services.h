#pragma once

// The program's outside world, each behind an interface: the program uses the
// Qt implementations, tests install the fakes of tests/support. Every window
// reaches them through vb::services().

#include "platform/numeric/Numeric.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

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

struct Services {
    std::unique_ptr<MessageService> message;
    std::unique_ptr<FileDialogService> fileDialog;
    std::unique_ptr<ColorDialogService> colorDialog;
    std::unique_ptr<ClipboardService> clipboard;
    std::unique_ptr<ScreenService> screen;
    std::unique_ptr<ShellService> shell;
    std::unique_ptr<DownloadService> download;
    std::unique_ptr<RandomService> random;
    std::unique_ptr<WindowOrderService> windowOrder;
};

// The services in use; created with the Qt implementations on first use.
Services& services();

// A fresh set of the Qt implementations (what services() starts with).
Services makeQtServices();

// Shorthand for the message box, the way the windows call it.
int MsgBox(QWidget* parent, const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// The program's own name as message-box titles use it (the program file without extension).
QString appTitle();

} // namespace vb
