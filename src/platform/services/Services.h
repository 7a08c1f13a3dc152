#pragma once

// The program's outside world, each behind an interface: the program uses the
// Qt implementations, tests install the fakes of tests/support. Every window
// reaches them through vb::services().

#include "platform/services/ServiceTypes.h"

#include <QString>

#include <memory>

class QWidget;

namespace vb {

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
    std::unique_ptr<RegistryService> registry;
    std::unique_ptr<HelpEngineService> help;
};

// The services in use; created with the Qt implementations on first use.
Services& services();

// A fresh set of the Qt implementations (what services() starts with).
Services makeQtServices();

// Shorthand for the message box, the way the windows call it.
int MsgBox(QWidget* parent, const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// The program's own name as message-box titles use it (the program file without extension).
QString appTitle();

// The folder of the program file, where the help and colour-name files lie;
// tests set a folder of their own (an empty one goes back to the program's).
QString programFolder();
void setProgramFolder(const QString& folder);

} // namespace vb
