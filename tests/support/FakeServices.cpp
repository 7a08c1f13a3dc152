/*
 * Each fake appends the arguments of every call to its public lists. It answers from a queue the
 * test fills, and falls back on a fixed answer once that queue is empty. installFakeServices puts
 * a new fake in each service slot of vb::services() and keeps a non-owning pointer to each in one
 * static Fakes, which fakes() hands out. Before the first install, those pointers are null.
 */
#include "support/FakeServices.h"

#include <QFile>

namespace test_support {

int FakeMessageService::MsgBox(QWidget*, const QString& prompt, int style, const QString& title)
{
    shown.push_back({prompt, style, title});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no queued answer, a style whose low three bits name a yes/no button group gets vbYes,
    // and any other style gets vbOK.
    return (style & 0x7) == vb::vbYesNo || (style & 0x7) == vb::vbYesNoCancel ? vb::vbYes : vb::vbOK;
}

namespace {
template <class T> std::optional<T> takeAnswer(std::deque<std::optional<T>>& answers)
{
    std::optional<T> a;
    if (!answers.empty()) {
        // The front entry is swapped out before the pop, so an empty queue and a queued nullopt
        // both come back as nullopt, which callers read as a cancel.
        a.swap(answers.front());
        answers.pop_front();
    }
    return a;
}
} // namespace

std::optional<QString> FakeFileDialogService::openFile(QWidget*, const QString&, const QString& folder,
                                                       const QString& filter)
{
    openFolders << folder;
    openFilters << filter;
    return takeAnswer(openAnswers);
}

std::optional<QString> FakeFileDialogService::saveFile(QWidget*, const QString&, const QString& proposed,
                                                       const QString& filter)
{
    saveProposals << proposed;
    saveFilters << filter;
    return takeAnswer(saveAnswers);
}

std::optional<vb::Color> FakeColorDialogService::chooseColor(QWidget*, vb::Color initial,
                                                             std::array<vb::Color, 16>& customColours)
{
    initials.push_back(initial);
    lastCustom = customColours;
    return takeAnswer(answers);
}

bool FakeDownloadService::downloadToFile(const QString& url, const QString& path, int, qint64)
{
    requested << url;
    // The URL is recorded even when the download then fails; with no body set, the file at path is
    // left untouched.
    if (!body)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Success needs every byte of the body written; a short write returns false.
    return file.write(*body) == body->size();
}

float FakeRandomService::rnd()
{
    if (values.empty())
        return 0.5f;
    const float v = values.front();
    values.pop_front();
    return v;
}

namespace {
Fakes g_fakes{};
}

void installFakeServices()
{
    auto& s = vb::services();
    auto install = [](auto& slot, auto*& fake) {
        using Fake = std::remove_pointer_t<std::remove_reference_t<decltype(fake)>>;
        auto made = std::make_unique<Fake>();
        // The raw pointer is taken before ownership moves into the slot, so it stays valid until
        // that slot is next replaced.
        fake = made.get();
        slot = std::move(made);
    };
    install(s.message, g_fakes.message);
    install(s.fileDialog, g_fakes.fileDialog);
    install(s.colorDialog, g_fakes.colorDialog);
    install(s.clipboard, g_fakes.clipboard);
    install(s.screen, g_fakes.screen);
    install(s.shell, g_fakes.shell);
    install(s.download, g_fakes.download);
    install(s.random, g_fakes.random);
    install(s.windowOrder, g_fakes.windowOrder);
    install(s.registry, g_fakes.registry);
    install(s.help, g_fakes.help);
}

Fakes& fakes()
{
    return g_fakes;
}

} // namespace test_support
