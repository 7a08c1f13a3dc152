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

// The lesson held by a window of the client area; empty for another window.
QString lessonOf(const QMdiSubWindow* sub)
{
    const auto* form = sub ? qobject_cast<const vb::LessonForm*>(sub->widget()) : nullptr;
    return form ? form->formName() : QString();
}

// The window of the client area that holds the loaded lesson `name`, or nullptr.
QMdiSubWindow* lessonWindow(const QString& name)
{
    vb::LessonForm* form = name.isEmpty() ? nullptr : vb::Forms::find(name);
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Qt's system menu of a window of the client area offers to keep the window
// above the others, which would hide every lesson opened after it: lesson
// windows have no such item.
void removeStayOnTop(QMenu* systemMenu)
{
    if (!systemMenu)
        return;
    // The menu's one item with a check mark.
    for (QAction* action : systemMenu->actions())
        if (action->isCheckable())
            systemMenu->removeAction(action);
}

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
    if (!qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        const QScopedValueRollback<bool> own(m_arranging, true);
        // The form comes with its design size, and its design position when
        // its design gives one (a window placed anywhere but the corner).
        const QSize designSize = form->size();
        const QPoint designPosition = form->pos();
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        if (form->MinButton())
            flags |= Qt::WindowMinimizeButtonHint;
        const int place = designPosition.isNull() ? freeCascadePlace() : -1;
        QMdiSubWindow* sub = m_area->addSubWindow(form, flags);
        // The forms layer deletes the window itself once it is unloaded.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowIcon(windowIcon());
        sub->setProperty(kCascadePlace, place);
        removeStayOnTop(sub->systemMenu());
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
    m_lessons.open(form->formName());
    arrangeLessons();
}

void MDIVespal::arrangeLessons()
{
    QMdiSubWindow* front = lessonWindow(m_lessons.front());
    {
        const QScopedValueRollback<bool> own(m_arranging, true);
        for (const QString& name : m_lessons.lessons()) {
            QMdiSubWindow* sub = lessonWindow(name);
            if (!sub)
                continue;
            switch (m_lessons.shape(name)) {
            case app::LessonSet::Shape::Icon:
                if (sub->isHidden() || !sub->isMinimized())
                    sub->showMinimized();
                break;
            case app::LessonSet::Shape::Restored:
                if (sub->isHidden() || (sub->windowState() & kShapeStates))
                    sub->showNormal();
                break;
            case app::LessonSet::Shape::Maximised:
                // The lesson in front fills the area; the others follow as
                // they come to the front, sparing them a layout each meanwhile.
                if (sub->isHidden() || (!sub->isMaximized() && (sub == front || sub->isMinimized())))
                    sub->showMaximized();
                break;
            }
        }
        if (front) {
            m_area->setActiveSubWindow(front);
            front->raise();
        }
    }
    // A lesson coming to the front is a visit: its activate handler runs.
    auto* form = front ? qobject_cast<vb::LessonForm*>(front->widget()) : nullptr;
    if (form && form != m_visited) {
        m_visited = form;
        form->runActivate();
    }
}

void MDIVespal::lessonActivated(QMdiSubWindow* sub)
{
    // The user's click on a lesson, or the program bringing it forward. (As a
    // lesson closes, the frame brings the next one forward before Qt would
    // choose one.)
    const QString name = lessonOf(sub);
    if (m_arranging || !m_lessons.isOpen(name) || sub->isHidden())
        return;
    m_lessons.bringToFront(name);
    arrangeLessons();
}

void MDIVespal::lessonWindowStateChanged(QMdiSubWindow* sub, Qt::WindowStates before, Qt::WindowStates now)
{
    if ((before & kShapeStates) == (now & kShapeStates))
        return; // activated or deactivated only
    if (!(now & kShapeStates)) {
        // Back at its restored size, wholly inside the area when it fits (the
        // main window may have shrunk since the place was chosen).
        sub->setGeometry(app::insideArea(sub->geometry(), m_area->viewport()->size()));
    }
    const QString name = lessonOf(sub);
    if (m_arranging || !m_lessons.isOpen(name) || sub->isHidden())
        return; // the frame's own change, or a window on its way out
    // The user's button, double click or system menu item.
    if (now & Qt::WindowMinimized)
        m_lessons.minimise(name);
    else if (now & Qt::WindowMaximized)
        m_lessons.maximise(name);
    else if (before & Qt::WindowMinimized)
        m_lessons.restoreIcon(name);
    else
        m_lessons.restore(name);
    arrangeLessons();
}

void MDIVespal::lessonClosed(QMdiSubWindow* sub)
{
    // Told as the window hides, before Qt hands the keys to a window of its
    // choice: the lesson the set brings to the front takes them.
    const QString name = lessonOf(sub);
    if (!m_lessons.isOpen(name) || lessonWindow(name) == sub)
        return;
    m_lessons.close(name);
    arrangeLessons();
}

void MDIVespal::installWindowKeys()
{
    // The keys of a multiple-document program (Ctrl+F4 closes the lesson in
    // front, Ctrl+F6 and Ctrl+Tab move to the next lesson, with Shift to the
    // previous one, Alt+- opens the system menu of the lesson in front) are
    // taken before any shortcut, and before the client area's own Ctrl+Tab:
    // the sub-windows' own menus claim some of them on some desktops.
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

bool MDIVespal::windowKey(QWidget* target, const QKeyEvent& key, bool run)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    QMdiSubWindow* front = lessonWindow(m_lessons.front());
    if (ctrl && key.key() == Qt::Key_F4) {
        if (run && front)
            front->close();
        return true;
    }
    const bool next = ctrl && (key.key() == Qt::Key_F6 || key.key() == Qt::Key_Tab);
    const bool previous = (ctrlShift && (key.key() == Qt::Key_F6 || key.key() == Qt::Key_Tab)) ||
                          ((ctrl || ctrlShift) && key.key() == Qt::Key_Backtab);
    if (next || previous) {
        if (run) {
            if (next)
                m_lessons.next();
            else
                m_lessons.previous();
            arrangeLessons();
        }
        return true;
    }
    if (!front)
        return false;
    if (modifiers == Qt::AltModifier && key.key() == Qt::Key_Minus) {
        if (run)
            front->showSystemMenu();
        return true;
    }
    // An icon in front holds the keys: Return restores it, as the desktop's
    // icons do, unless the user is moving or sizing it from its system menu.
    if (modifiers == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
        target == front && front->isMinimized() && QWidget::mouseGrabber() != front) {
        if (run) {
            m_lessons.restoreIcon(m_lessons.front());
            arrangeLessons();
        }
        return true;
    }
    return false;
}

bool MDIVespal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide) {
        // A lesson window hides as it closes.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched);
            sub && sub->mdiArea() == m_area && sub->isHidden())
            lessonClosed(sub);
        return QMainWindow::eventFilter(watched, event);
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (!windowKey(widget, *static_cast<QKeyEvent*>(event), type == QEvent::KeyPress))
        return QMainWindow::eventFilter(watched, event);
    event->accept(); // a shortcut override: delivered as a key press, taken then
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
