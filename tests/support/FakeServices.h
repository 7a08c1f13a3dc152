/*
 * Tests set up a fake's behaviour by assigning its public fields before the code under test runs,
 * and read its recording fields afterwards. Each queue gives up one entry per call, from the
 * front. Each Fakes pointer refers to an object owned by vb::services(), so a test must not keep
 * one across a reinstall.
 */
#pragma once

// Fakes of the platform services: they record what the program asked and
// answer from what the test queued, so no modal dialog ever blocks a test.

#include "platform/services/Services.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace test_support {

// One MsgBox call, with its style bits exactly as passed, not masked.
struct ShownMessage {
    QString prompt;
    int style = 0;
    QString title;
};

class FakeMessageService final : public vb::MessageService {
public:
    int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title) override;
    // Every call is kept in order, whether it was answered from the queue or by the default.
    std::vector<ShownMessage> shown;
    std::deque<int> answers; // next results; vbOK / vbYes when empty
};

class FakeFileDialogService final : public vb::FileDialogService {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& proposed,
                                    const QString& filter) override;
    std::deque<std::optional<QString>> openAnswers; // nullopt = cancel; cancel when empty
    std::deque<std::optional<QString>> saveAnswers;
    // Each call adds one entry to each list of its pair, so openFolders[i] and openFilters[i] come
    // from the same call.
    QStringList openFolders, openFilters, saveProposals, saveFilters;
};

class FakeColorDialogService final : public vb::ColorDialogService {
public:
    std::optional<vb::Color> chooseColor(QWidget* parent, vb::Color initial,
                                         std::array<vb::Color, 16>& customColours) override;
    std::deque<std::optional<vb::Color>> answers; // cancel when empty
    std::vector<vb::Color> initials;
    // Only the custom colours of the latest call are kept; chooseColor copies them and never
    // writes back into the caller's array.
    std::array<vb::Color, 16> lastCustom{};
};

class FakeClipboardService final : public vb::ClipboardService {
public:
    void clear() override
    {
        // A clear leaves a null image; the two counters let a test tell a clear followed by a put
        // from a put alone.
        stored = QImage();
        ++clears;
    }
    void setImage(const QImage& image) override
    {
        stored = image;
        ++puts;
    }
    QImage image() const override { return stored; }
    QImage stored;
    int clears = 0;
    int puts = 0;
};

class FakeScreenService final : public vb::ScreenService {
public:
    QSize screenSize() const override { return size; }
    QRect workArea() const override { return area; }
    QSize size{1280, 1024};
    // The work area starts at the origin and is 40 pixels shorter than the screen size.
    QRect area{0, 0, 1280, 984};
};

class FakeShellService final : public vb::ShellService {
public:
    bool openUrl(const QString& address) override
    {
        opened << address;
        // Every address is reported as opened.
        return true;
    }
    QStringList opened;
};

class FakeDownloadService final : public vb::DownloadService {
public:
    bool downloadToFile(const QString& url, const QString& path, int timeoutMs, qint64 maxBytes) override;
    QStringList requested;
    std::optional<QByteArray> body; // written to the file when set; failure when not
};

class FakeRandomService final : public vb::RandomService {
public:
    // Only counted: randomize never changes the queued values.
    void randomize() override { ++randomizes; }
    float rnd() override;
    std::deque<float> values; // next results; 0.5 when empty
    int randomizes = 0;
};

class FakeWindowOrderService final : public vb::WindowOrderService {
public:
    // Calls are recorded in order; the window itself is left unchanged.
    void setTopmost(QWidget* window, bool topmost) override { calls.push_back({window, topmost}); }
    struct Call {
        QWidget* window;
        bool topmost;
    };
    std::vector<Call> calls;
};

class FakeHelpEngine final : public vb::HelpEngineService {
public:
    struct Call {
        QWidget* caller;
        QString file;
        unsigned command;
        vb::HelpData data;
    };
    quintptr HtmlHelp(QWidget* caller, const QString& file, unsigned command,
                      const vb::HelpData& data) override
    {
        // Each Call keeps its own HelpData, so later changes made by the caller do not alter what
        // the test reads.
        calls.push_back({caller, file, command, data});
        return nextHandle;
    }
    std::vector<Call> calls;
    quintptr nextHandle = 0x1234; // what every call returns
};

// Non-owning pointers, null until installFakeServices first runs.
struct Fakes {
    FakeMessageService* message;
    FakeFileDialogService* fileDialog;
    FakeColorDialogService* colorDialog;
    FakeClipboardService* clipboard;
    FakeScreenService* screen;
    FakeShellService* shell;
    FakeDownloadService* download;
    FakeRandomService* random;
    FakeWindowOrderService* windowOrder;
    vb::MemoryRegistry* registry;
    FakeHelpEngine* help;
};

// Replaces every service with a fresh fake (the previous fakes are destroyed).
void installFakeServices();
// The fakes now installed.
Fakes& fakes();

} // namespace test_support
