/*
 * Builds the program's services on Qt and gathers them, once, into a process-wide object that
 * services() hands out and the free MsgBox forwards to. The dialogs keep their French texts and
 * answer in the caller's own codes. Downloads go through httpGet and are written to disk only once
 * complete. The program folder can be overridden through setProgramFolder, and appTitle names the
 * program after its executable.
 */
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/services/ChmHelpEngine.h"
#include "platform/services/HttpGet.h"
#include "platform/services/Services.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace vb {
namespace {

class QtMessageService final : public MessageService {
public:
    int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(parent);
        box.setTextFormat(Qt::PlainText);
        box.setText(prompt);
        box.setWindowTitle(title.isEmpty() ? appTitle() : title);
        // The icon comes from the bits under 0x70; any other value there leaves the box without an
        // icon.
        switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // Each button of the box, paired with the code returned when it is pressed.
        struct Choice {
            QMessageBox::StandardButton button;
            int result;
        };
        std::vector<Choice> choices;
        // The buttons come from the low three bits; any value other than the three listed gives a
        // single OK button.
        switch (style & 0x7) {
        case vbOKCancel:
            choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNoCancel:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        default:
            choices = {{QMessageBox::Ok, vbOK}};
            break;
        }
        QMessageBox::StandardButtons buttons;
        for (const auto& c : choices)
            buttons |= c.button;
        box.setStandardButtons(buttons);
        // box.button gives null for a button the box lacks, so only the buttons shown are
        // relabelled.
        const std::pair<QMessageBox::StandardButton, const char*> french[] = {
            {QMessageBox::Yes, "&Oui"}, {QMessageBox::No, "&Non"}, {QMessageBox::Cancel, "Annuler"}};
        for (const auto& [which, text] : french)
            if (QAbstractButton* b = box.button(which))
                b->setText(QString::fromUtf8(text));
        // exec gives the standard button pressed, which is matched against the choices to find the
        // caller's code.
        const int answer = box.exec();
        for (const auto& c : choices)
            if (answer == c.button)
                return c.result;
        // Closing the box by its close button counts as its cancelling button.
        return (style & 0x7) == vbYesNo ? vbNo : ((style & 0x7) == vbOKOnly ? vbOK : vbCancel);
    }
};

// An empty path from the dialog means it was cancelled, so an empty string is never returned as a
// choice.
class QtFileDialogService final : public FileDialogService {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) override
    {
        const QString path = QFileDialog::getOpenFileName(parent, title, folder, filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& proposed,
                                    const QString& filter) override
    {
        const QString path = QFileDialog::getSaveFileName(parent, title, proposed, filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

// The colour dialog: Qt's own (never the desktop's, whose look and texts we
// can't set), on the caller's colour, with its custom-colour half always open,
// centred on the screen, with French title and buttons.
class QtColorDialogService final : public ColorDialogService {
public:
    std::optional<Color> chooseColor(QWidget* parent, Color initial,
                                     std::array<Color, 16>& customColours) override
    {
        // The custom colours are shared by every dialog of the process: set
        // them from the caller's array at each opening and give them back.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, toQColor(customColours[static_cast<std::size_t>(i)]));
        QColorDialog dialog(parent);
        dialog.setOptions(QColorDialog::DontUseNativeDialog);
        dialog.setCurrentColor(toQColor(initial));
        dialog.setWindowTitle(QStringLiteral("Vespal v.%1 - Choix de la couleur").arg(versionMajorMinor()));
        setFrenchCaptions(dialog);
        // Centred once before showing, so the dialog opens near its final place.
        dialog.adjustSize();
        centre(dialog);
        // The final size is known only once the dialog shows: centre it again then.
        CentreOnShow centring;
        dialog.installEventFilter(&centring);
        const int result = dialog.exec();
        // Detached once exec returns, since centring is destroyed before the dialog.
        dialog.removeEventFilter(&centring);
        // Read back even when the dialog is cancelled, so custom colours added then are kept in
        // the caller's array.
        for (int i = 0; i < 16; ++i)
            customColours[static_cast<std::size_t>(i)] = fromQColor(QColorDialog::customColor(i));
        if (result != QDialog::Accepted)
            return std::nullopt;
        return fromQColor(dialog.selectedColor());
    }

private:
    // Returns false so the show event still reaches the dialog after the move.
    class CentreOnShow : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && event->type() == QEvent::Show)
                centre(*w);
            return false;
        }
    };

    // Centred on the whole screen whatever the caller's place, halves dropped.
    static void centre(QWidget& dialog)
    {
        // With no primary screen the dialog stays where it is.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        const QSize size = dialog.frameGeometry().size();
        // A 1920-pixel-wide screen and a 501-pixel-wide frame give a left edge of (1920 - 501) / 2
        // = 709.
        dialog.move(area.left() + (area.width() - size.width()) / 2,
                    area.top() + (area.height() - size.height()) / 2);
    }

    static void setFrenchCaptions(QColorDialog& dialog)
    {
        if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("Appliquer"));
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
                cancel->setText(QStringLiteral("Annuler"));
        }
        // The add button is found by Qt's own text for it; if no button carries that text, neither
        // the new caption nor the disabled button appears.
        const QString addText = QColorDialog::tr("&Add to Custom Colors");
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() != addText)
                continue;
            button->setText(QString::fromUtf8("Ajouter aux couleurs personnalisées"));
            // Qt's dialog is always fully open, so the button that would open
            // its custom-colour half is there only as the disabled button users
            // know, just above the custom colours' own button.
            for (QBoxLayout* layout : dialog.findChildren<QBoxLayout*>()) {
                // Only the first layout holding the add button gets the disabled button, inserted
                // at its index and so placed just before it.
                const int at = layout->indexOf(button);
                if (at < 0)
                    continue;
                auto* define =
                    new QPushButton(QString::fromUtf8("Définir les couleurs personnalisées >>"), &dialog);
                // The object name lets the inserted button be found by name later.
                define->setObjectName(QStringLiteral("defineCustomColours"));
                define->setEnabled(false);
                layout->insertWidget(at, define);
                break;
            }
            break;
        }
    }
};

class QtClipboardService final : public ClipboardService {
public:
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
    QImage image() const override { return QGuiApplication::clipboard()->image(); }
};

class QtScreenService final : public ScreenService {
public:
    QSize screenSize() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // With no primary screen a 1024 by 768 screen is assumed, here and in workArea.
        return s ? s->geometry().size() : QSize(1024, 768);
    }
    QRect workArea() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    double twipsPerPixel() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
        // An inch holds 1440 twips: 96 dots per inch give 15 twips per pixel, 144 give 10, and a
        // zero or negative reading falls back to 15.
        return dpi > 0 ? 1440.0 / dpi : 15.0;
    }
};

class QtShellService final : public ShellService {
public:
    bool openUrl(const QString& address) override
    {
        if (address.isEmpty())
            return false;
        // Strict parsing keeps a malformed address from being silently corrected before it is
        // opened.
        return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    }
};

class QtDownloadService final : public DownloadService {
public:
    bool downloadToFile(const QString& url, const QString& path, int timeoutMs, qint64 maxBytes) override
    {
        const QUrl address(url, QUrl::StrictMode);
        // Invalid or relative addresses are refused before any connection is tried.
        if (!address.isValid() || address.isRelative())
            return false;
        const std::optional<QByteArray> body = httpGet(address, timeoutMs, maxBytes);
        if (!body)
            return false;
        // The save file writes aside and replaces the target only when commit succeeds, so a
        // failed download or write leaves any existing file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(*body);
        // Commit is the only success check: it fails when an earlier write failed.
        return file.commit();
    }
};

class QtRandomService final : public RandomService {
public:
    void randomize() override
    {
        bool fixed = false;
        // A seed set in the environment makes the sequence repeatable; without one, or when it is
        // not a number, the current time in milliseconds, cut to 32 bits, seeds the generator.
        const quint32 seed = qEnvironmentVariable("VESPAL_RANDOM_SEED").toUInt(&fixed);
        m_generator.seed(fixed ? seed : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    }
    float rnd() override
    {
        // 24 random bits give every float of [0, 1) on a 2^-24 grid, never 1.
        return static_cast<float>(m_generator.bounded(1u << 24)) / static_cast<float>(1u << 24);
    }

private:
    // Seeded with 1, so calls made before randomize always give the same sequence.
    QRandomGenerator m_generator{1u};
};

class QtWindowOrderService final : public WindowOrderService {
public:
    void setTopmost(QWidget* window, bool topmost) override
    {
        if (!window)
            return;
        // A hidden window only gets the flag and stays hidden.
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        // Changing a window flag hides the window; show it again as it was.
        if (visible) {
            window->show();
            window->raise();
            window->activateWindow();
        }
    }
};

} // namespace

Services makeQtServices()
{
    Services made;
    made.message = std::make_unique<QtMessageService>();
    made.fileDialog = std::make_unique<QtFileDialogService>();
    made.colorDialog = std::make_unique<QtColorDialogService>();
    made.clipboard = std::make_unique<QtClipboardService>();
    made.screen = std::make_unique<QtScreenService>();
    made.shell = std::make_unique<QtShellService>();
    made.download = std::make_unique<QtDownloadService>();
    made.random = std::make_unique<QtRandomService>();
    made.windowOrder = std::make_unique<QtWindowOrderService>();
    // The registry kept in memory, so values set through it last only as long as this object.
    made.registry = std::make_unique<MemoryRegistry>();
    made.help = std::make_unique<ChmHelpEngine>();
    return made;
}

Services& services()
{
    // Built on the first call and kept until the process ends; every later call gets the same
    // object, whose members can be replaced.
    static Services s = makeQtServices();
    return s;
}

int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title)
{
    // Goes through services(), so replacing services().message changes every caller of this
    // function.
    return services().message->MsgBox(parent, prompt, style, title);
}

namespace {
QString& programFolderOverride()
{
    // Empty means no override is set.
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString& set = programFolderOverride();
    // Setting an empty folder brings back the executable's own folder.
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

QString appTitle()
{
    const QString path = QCoreApplication::applicationFilePath();
    // completeBaseName drops only the last suffix: "vb.run.exe" gives "vb.run".
    return path.isEmpty() ? QStringLiteral("vespal") : QFileInfo(path).completeBaseName();
}

} // namespace vb
