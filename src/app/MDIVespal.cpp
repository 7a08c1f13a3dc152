#include "app/MDIVespal.h"

#include "app/AppIdentity.h"
#include "app/Distant_File_MAJ.h"
#include "app/HTMLHelp.h"
#include "app/LessonCatalogue.h"
#include "app/LessonPlacement.h"
#include "app/ProgramEnd.h"
#include "app/frmAbout.h"
#include "app/menus/ModCoolMenu.h"
#include "colour/RandomColour.h"
#include "platform/forms/ProgramState.h"
#include "platform/numeric/Numeric.h"
#include "platform/services/Services.h"
#include "resources/AppPictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

MDIVespal* g_instance = nullptr;

constexpr QRgb kBackColour = qRgb(255, 255, 192);

} // namespace

// ---- Client area ------------------------------------------------------------

MdiClientArea::MdiClientArea(QWidget* parent) : QMdiArea(parent), m_motif(app_resources::backgroundMotif())
{
    setBackground(QColor(kBackColour));
    // A restored lesson larger than the area (a small screen) can be scrolled
    // into view, its title bar's buttons included.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MdiClientArea::paintEvent(QPaintEvent* event)
{
    // The ground only where the picture, which is opaque, leaves it showing.
    QPainter p(viewport());
    const QRect picture(0, 0, app_resources::kBackgroundWidth, app_resources::kBackgroundHeight);
    for (const QRect& exposed : event->region() - picture)
        p.fillRect(exposed, background());
    app_resources::drawBackgroundPicture(p, m_motif);
}

// ---- Main window ------------------------------------------------------------

MDIVespal::MDIVespal(QWidget* parent) : QMainWindow(parent), m_area(new MdiClientArea(this))
{
    setObjectName(QStringLiteral("MDIVespal"));
    setWindowTitle(QStringLiteral("Vespal"));
    // The program sets the application's icon as it starts, which the window
    // shows without a copy of its own; a frame built without it draws its own.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(app_resources::programIcon());
    setCentralWidget(m_area);
    buildMenus();
    // Qt un-maximises the window left behind and maximises the one coming to
    // the front on its own; the frame keeps the lesson windows' state itself.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIVespal::lessonActivated);
    installWindowKeys();
    g_instance = this;
    vb::setFormHost(this);
}

MDIVespal::~MDIVespal()
{
    // The client area and its sub-windows outlive this part of the frame by a
    // moment: what they report from now on reaches nothing here.
    QCoreApplication::instance()->removeEventFilter(this);
    disconnect(m_area, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : m_area->subWindowList())
        disconnect(sub, nullptr, this, nullptr);
    if (g_instance == this)
        g_instance = nullptr;
    if (vb::formHost() == this)
        vb::setFormHost(nullptr);
    // Lesson windows go with the frame without their unload handlers, as when
    // the program ends; forms loaded but never shown have no parent here.
    const auto left = vb::Forms::loaded();
    for (vb::LessonForm* form : left)
        if (!form->parentWidget())
            delete form;
}

MDIVespal* MDIVespal::instance()
{
    return g_instance;
}

void MDIVespal::buildMenus()
{
    // Menus the owner-drawn engine can draw item by item.
    auto* bar = new coolmenu::OwnerDrawMenuBar(this);
    setMenuBar(bar);
    const auto addMenu = [bar](const QString& caption) {
        auto* menu = new coolmenu::OwnerDrawMenu(caption, bar);
        bar->addMenu(menu);
        return menu;
    };
    auto named = [this](const QString& name, QAction* action) {
        action->setObjectName(name);
        m_named.insert(name, action);
        return action;
    };

    QAction* end = named(QStringLiteral("Mnu_End"), bar->addAction(QStringLiteral("Quitter")));
    connect(end, &QAction::triggered, this, &MDIVespal::Mnu_End_Click);

    using Handler = void (MDIVespal::*)(int);
    const QHash<QString, Handler> handlers = {
        {QStringLiteral("Mnu_Spectre"), &MDIVespal::Mnu_Spectre_Click},
        {QStringLiteral("Mnu_Caract"), &MDIVespal::Mnu_Caract_Click},
        {QStringLiteral("Mnu_Syst"), &MDIVespal::Mnu_Syst_Click},
        {QStringLiteral("Mnu_Synth"), &MDIVespal::Mnu_Synth_Click},
        {QStringLiteral("Mnu_Color"), &MDIVespal::Mnu_Color_Click},
        {QStringLiteral("Mnu_Compo"), &MDIVespal::Mnu_Compo_Click},
    };
    for (const auto& menuArray : app::lessonMenus()) {
        QMenu* menu = addMenu(menuArray.barCaption);
        named(menuArray.barName, menu->menuAction());
        QVector<QAction*>& actions = m_arrays[menuArray.arrayName];
        const Handler handler = handlers.value(menuArray.arrayName);
        for (const auto& item : menuArray.items) {
            QAction* action = item.isSeparator() ? menu->addSeparator() : menu->addAction(item.itemCaption);
            action->setObjectName(QStringLiteral("%1(%2)").arg(menuArray.arrayName).arg(item.index));
            actions.append(action);
            if (item.isSeparator())
                continue;
            action->setCheckable(true);
            const int index = item.index;
            connect(action, &QAction::triggered, this, [this, action, handler, index] {
                // A checkable action flips its own mark before it reports the
                // choice; put the mark back, since only the lesson windows set
                // and clear it and the handler reads the mark as it was.
                action->setChecked(!action->isChecked());
                (this->*handler)(index);
            });
        }
    }

    QMenu* help = addMenu(QStringLiteral("Aide"));
    named(QStringLiteral("Mnu_Help"), help->menuAction());
    connect(named(QStringLiteral("Mnu_Help_Contents"),
                  help->addAction(QStringLiteral("Sommaire de l'aide de Vespal"))),
            &QAction::triggered, this, &MDIVespal::Mnu_Help_Contents_Click);
    connect(
        named(QStringLiteral("Mnu_Help_Index"), help->addAction(QStringLiteral("Index de l'aide de Vespal"))),
        &QAction::triggered, this, &MDIVespal::Mnu_Help_Index_Click);
    named(QStringLiteral("Mnu_Separ5"), help->addSeparator());
    QAction* web =
        named(QStringLiteral("Mnu_Web"), help->addAction(QStringLiteral("Visiter le site de l'auteur")));
    web->setEnabled(!app::MakerSiteAddress().isEmpty());
    connect(web, &QAction::triggered, this, &MDIVespal::Mnu_Web_Click);
    connect(named(QStringLiteral("Mnu_About"), help->addAction(QStringLiteral("A propos de "))),
            &QAction::triggered, this, &MDIVespal::Mnu_About_Click);
}

QAction* MDIVespal::menuItem(const QString& menuArray, int index) const
{
    const auto it = m_arrays.constFind(menuArray);
    if (it == m_arrays.cend() || index < 0 || index >= it->size())
        return nullptr;
    return it->at(index);
}

QAction* MDIVespal::namedItem(const QString& name) const
{
    return m_named.value(name, nullptr);
}

// ---- Lesson windows -----------------------------------------------------------

void MDIVespal::toggleLesson(const QString& menuArray, int index)
{
    QAction* action = menuItem(menuArray, index);
    if (!action || action->isSeparator())
        return;
    const auto& menus = app::lessonMenus();
    for (const auto& m : menus) {
        if (m.arrayName != menuArray)
            continue;
        for (const auto& item : m.items) {
            if (item.index != index || item.isSeparator())
                continue;
            if (action->isChecked())
                vb::Forms::unload(item.formName);
            else
                vb::Forms::show(item.formName);
            return;
        }
    }
}

bool MDIVespal::isMinimized() const
{
    return QMainWindow::isMinimized();
}

void MDIVespal::setMenuChecked(const QString& menuArray, int index, bool checked)
{
    if (QAction* action = menuItem(menuArray, index); action && !action->isSeparator())
        action->setChecked(checked);
}

namespace {

constexpr Qt::WindowStates kShapeStates = Qt::WindowMaximized | Qt::WindowMinimized;
// The place in the cascade of restored windows that a lesson window took when
// it opened (-1 for a window with a design position of its own).
constexpr char kCascadePlace[] = "vespalCascadePlace";

} // namespace

int MDIVespal::freeCascadePlace() const
{
    QList<int> taken;
    for (QMdiSubWindow* other : m_area->subWindowList())
        if (other->isVisible())
            taken << other->property(kCascadePlace).toInt();
    int place = 0;
    while (taken.contains(place))
        ++place;
    return place;
}

void MDIVespal::addChild(vb::LessonForm* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) {
        // Every lesson opens maximised, even after the user restored the
        // others: they follow it as they come to the front, until the user
        // restores one again.
        m_childrenMaximised = true;
        // The form comes with its design size, and its design position when
        // its design gives one (a window placed anywhere but the corner).
        const QSize designSize = form->size();
        const QPoint designPosition = form->pos();
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        if (form->MinButton())
            flags |= Qt::WindowMinimizeButtonHint;
        const int place = designPosition.isNull() ? freeCascadePlace() : -1;
        sub = m_area->addSubWindow(form, flags);
        // The forms layer deletes the window itself once it is unloaded.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowIcon(windowIcon());
        sub->setProperty(kCascadePlace, place);
        // Its restored place, which Qt keeps while the window is maximised and
        // gives back when the user restores it (from maximised or minimised).
        sub->ensurePolished();
        const QMargins frame = sub->contentsMargins();
        const QSize outer = designSize.grownBy(frame);
        const std::optional<QPoint> given =
            designPosition.isNull() ? std::nullopt : std::optional<QPoint>(designPosition);
        sub->setGeometry(QRect(
            app::restoredPosition(m_area->viewport()->size(), outer, given, place, frame.top()), outer));
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
                    lessonWindowStateChanged(sub, before, now);
                });
    }
    {
        const QScopedValueRollback<int> own(m_arranging, m_arranging + 1);
        if (m_childrenMaximised)
            sub->showMaximized();
        else if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
    }
    m_area->setActiveSubWindow(sub);
}

void MDIVespal::lessonActivated(QMdiSubWindow* sub)
{
    if (!sub)
        return;
    if (sub->isMinimized() && m_arranging == 0 && m_quietActivation == 0) {
        if (m_cycling > 0) {
            // An icon reached from the keyboard is shown as the others are:
            // the user went to it to use it.
            const QScopedValueRollback<int> own(m_arranging, m_arranging + 1);
            if (m_childrenMaximised)
                sub->showMaximized();
            else
                sub->showNormal();
        } else if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            // Not the user's click on the icon: Qt chose it as the lesson in
            // front closed. An icon takes no keys; the nearest lesson shown
            // comes to the front instead, when there is one.
            if (QMdiSubWindow* shown = nextShownLesson(sub)) {
                m_area->setActiveSubWindow(shown);
                return;
            }
        }
    }
    // While the lesson windows are maximised, the one that comes to the front
    // (another was opened or closed, or the user moved to it) fills the area.
    if (m_childrenMaximised && !(sub->windowState() & kShapeStates)) {
        const QScopedValueRollback<int> own(m_arranging, m_arranging + 1);
        sub->showMaximized();
    }
    if (m_quietActivation > 0)
        return; // only passing through the front while the frame arranges the windows
    if (auto* form = qobject_cast<vb::LessonForm*>(sub->widget()))
        form->runActivate();
}

void MDIVespal::lessonWindowStateChanged(QMdiSubWindow* sub, Qt::WindowStates before, Qt::WindowStates now)
{
    if ((before & kShapeStates) == (now & kShapeStates))
        return; // activated or deactivated only
    const bool restored = !(now & kShapeStates);
    if (restored) {
        // Back at its restored size, wholly inside the area when it fits (the
        // main window may have shrunk since the place was chosen).
        sub->setGeometry(app::insideArea(sub->geometry(), m_area->viewport()->size()));
    }
    if (m_arranging > 0 || !sub->isVisible())
        return; // the frame's own change, or a window on its way out
    if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
        // The user's minimise: Qt leaves the icon in front, holding the keys
        // that nothing then takes. The lesson nearest behind it that is not an
        // icon comes to the front instead (filling the area while the lesson
        // windows are maximised), and the keys go to it.
        if (m_area->activeSubWindow() == sub)
            if (QMdiSubWindow* next = nextShownLesson(sub))
                m_area->setActiveSubWindow(next);
        return;
    }
    if (now & Qt::WindowMaximized) {
        m_childrenMaximised = true; // the user's maximise: the others follow when they come to the front
    } else if (restored && m_childrenMaximised) {
        // The user's restore: the other lesson windows are restored with it.
        // Qt brings each window it restores to the front: the one the user
        // restored goes back there, none of them having been visited.
        m_childrenMaximised = false;
        const QScopedValueRollback<int> own(m_arranging, m_arranging + 1);
        const QScopedValueRollback<int> quiet(m_quietActivation, m_quietActivation + 1);
        for (QMdiSubWindow* other : m_area->subWindowList())
            if (other != sub && other->isVisible() && other->isMaximized())
                other->showNormal();
        m_area->setActiveSubWindow(sub);
        sub->raise();
    }
}

QMdiSubWindow* MDIVespal::nextShownLesson(QMdiSubWindow* leaving) const
{
    const QList<QMdiSubWindow*> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (*it != leaving && (*it)->isVisible() && !(*it)->isMinimized())
            return *it;
    return nullptr;
}

void MDIVespal::installWindowKeys()
{
    // The keys of a multiple-document program, Ctrl+F4 (close the front lesson
    // window) and Ctrl+F6 (move to the next one), are taken before any
    // shortcut: the sub-windows' own menus claim some of them on some desktops.
    QCoreApplication::instance()->installEventFilter(this);

    // F10 highlights the menu bar for the keyboard, as a lone Alt does (the
    // owner-drawn menus' style asks the bar for that).
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this, [this] {
        // The menu bar enters its keyboard mode on a lone Alt press and release.
        QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &release);
    });
    addAction(menuKey);
}

bool MDIVespal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        // The client area's own Ctrl+Tab brings the lesson it highlighted to
        // the front as Ctrl is released: that is a move from the keyboard too.
        if (key->key() == Qt::Key_Control && m_area->subWindowList().size() > 1) {
            ++m_cycling;
            QMetaObject::invokeMethod(
                this, [this] { --m_cycling; }, Qt::QueuedConnection);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    const bool ctrlOnly = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (!ctrlOnly || (key->key() != Qt::Key_F4 && key->key() != Qt::Key_F6))
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        event->accept(); // delivered as a key press, below
        return true;
    }
    if (key->key() == Qt::Key_F4) {
        m_area->closeActiveSubWindow();
    } else {
        const QScopedValueRollback<int> cycling(m_cycling, m_cycling + 1);
        m_area->activateNextSubWindow();
    }
    return true;
}

void MDIVespal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool minimized = QMainWindow::isMinimized();
    // Coming back from minimised: every lesson window lays itself out again.
    if (m_wasMinimized && !minimized)
        vb::Forms::resizeAll();
    m_wasMinimized = minimized;
}

// ---- Other items --------------------------------------------------------------

void MDIVespal::Mnu_End_Click()
{
    if (vb::MsgBox(this, QStringLiteral("Voulez-vous quitter l'application ?"), vb::vbYesNo + vb::vbQuestion,
                   vb::appTitle()) == vb::vbYes)
        app::EndProgram();
}

HTMLHelp& MDIVespal::hHelp()
{
    if (!m_hHelp)
        m_hHelp = std::make_unique<HTMLHelp>();
    return *m_hHelp;
}

void MDIVespal::Mnu_Help_Contents_Click()
{
    HTMLHelp& help = hHelp();
    help.setCHMFile(vb::programFolder() + QStringLiteral("/vespal.chm"));
    QWidget* calling = nullptr;
    help.HHDisplayContents(calling);
}

void MDIVespal::Mnu_Help_Index_Click()
{
    HTMLHelp& help = hHelp();
    help.setCHMFile(vb::programFolder() + QStringLiteral("/vespal.chm"));
    QWidget* calling = nullptr;
    help.HHDisplayIndex(calling);
}

void MDIVespal::Mnu_Web_Click()
{
    const QString address = app::MakerSiteAddress();
    if (!address.isEmpty())
        vb::services().shell->openUrl(address);
}

void MDIVespal::Mnu_About_Click()
{
    frmAbout box(this);
    box.exec();
}

// ---- Start-up -------------------------------------------------------------------

void MDIVespal::installOwnerDrawnMenus(vb::Color highlight)
{
    m_objInfoCtxt = new coolmenu::InfosContextuelles(this);
    coolmenu::InstallCoolMenu(this, m_objInfoCtxt, &m_imlCoolMenu);
    coolmenu::MenuFontName(this, QStringLiteral("Tahoma"));
    coolmenu::MenuFontSize(this, QStringLiteral("8"));
    coolmenu::MenuSelectColor(this, highlight);
}

void MDIVespal::closeHelpWindows()
{
    hHelp().HHClose();
    m_hHelp.reset();
}

void MDIVespal::removeOwnerDrawnMenus()
{
    coolmenu::RemoveCoolMenu(this);
    delete m_objInfoCtxt;
    m_objInfoCtxt = nullptr;
}

bool MDIVespal::MDIForm_Load()
{
    // 1. A random highlight colour for the menus.
    auto& random = *vb::services().random;
    random.randomize();
    m_highlight = RandomColour::randomColour(random);

    // 2. The owner-drawn menus.
    installOwnerDrawnMenus(m_highlight);

    // 3. The main window, maximised. Its normal size is the work area too, for
    // a desktop without a window manager to maximise it.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();

    // 4-5. Screen-size advice.
    const vb::ScreenService& screen = *vb::services().screen;
    const QSize pixels = screen.screenSize();
    const float width = static_cast<float>(pixels.width());
    const float height = static_cast<float>(pixels.height());
    const QString advice =
        QStringLiteral("Pour une meilleure utilisation de Vespal,") +
        QStringLiteral(" une résolution d'écran d'au moins 1024 par 768 pixels est conseillée.");
    if (width < 800 || height < 600) {
        vb::MsgBox(this, advice + QStringLiteral("\r\nVespal va sa fermer."),
                   vb::vbInformation + vb::vbOKOnly, QStringLiteral("Vespal"));
        app::EndProgram();
        return false;
    }
    if (width < 1024 || height < 768)
        vb::MsgBox(this, advice, vb::vbInformation + vb::vbOKOnly, QStringLiteral("Vespal"));

    // 6. A newer version on the maker's server?
    versionCheck();

    // 7. The work area, in twips.
    const QRect area = screen.workArea();
    const double tpp = screen.twipsPerPixel();
    vb::WorkAreaHeight = static_cast<double>(static_cast<float>(area.height() * tpp));
    vb::WorkAreaWidth = static_cast<double>(static_cast<float>(area.width() * tpp));
    return true;
}

void MDIVespal::versionCheck()
{
    const QString server = app::VersionFileAddress();
    if (server.isEmpty())
        return; // no server configured: nothing to check
    QString address = server;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    address += app::kVersionFilePath;
    const QString local = QDir(Distant_File_MAJ::DownloadFolder()).filePath(QStringLiteral("Delete_Me.txt"));

    QString remoteText;
    if (Distant_File_MAJ::DownloadFile(address, local)) {
        QFile file(local);
        // A file that can't be read counts as an empty one.
        if (file.open(QIODevice::ReadOnly))
            remoteText = QString::fromLatin1(file.read(Distant_File_MAJ::kMaxBytes));
    }
    const QString remoteVersion = Distant_File_MAJ::RemoteVersion(remoteText);
    const QString localVersion = QStringLiteral("%1.%2").arg(app::kMajor).arg(app::kMinor);
    if (Distant_File_MAJ::IsNewerVersion(localVersion, remoteVersion))
        vb::MsgBox(this, Distant_File_MAJ::NewVersionNotice(remoteVersion, app::MakerSiteAddress()),
                   vb::vbInformation + vb::vbOKOnly, QStringLiteral("VESPAL - Nouvelle version"));
}

// ---- Closing ----------------------------------------------------------------------

void MDIVespal::MDIForm_QueryUnload(int&, int)
{
    // Never cancels: the help windows go first, then the menu engine.
    closeHelpWindows();
    removeOwnerDrawnMenus();
}

void MDIVespal::MDIForm_Unload(int&)
{
    app::EndProgram();
}

void MDIVespal::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    MDIForm_QueryUnload(cancel, 0);
    // Every open lesson window is unloaded; its unload handler clears its mark.
    m_area->closeAllSubWindows();
    for (vb::LessonForm* form : vb::Forms::loaded())
        vb::Forms::unload(form->formName());
    if (!vb::Forms::loaded().isEmpty()) {
        event->ignore(); // a lesson window refused to close
        return;
    }
    MDIForm_Unload(cancel);
    event->accept();
}
