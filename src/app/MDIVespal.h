#pragma once

// The program's frame: the main window with its MDI client area, the whole menu
// bar, the dispatch of the lesson items, quitting, the web and About items, the
// start-up sequence and the closing order.

#include "app/LessonSet.h"
#include "app/menus/CoolMenuData.h"
#include "platform/forms/LessonForm.h"
#include "platform/services/Services.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QVector>

#include <memory>

class HTMLHelp;
class QAction;
class QKeyEvent;
class QMenu;
class QMdiSubWindow;

// The client area: the pale yellow ground with the background picture at its
// top-left corner, behind the lesson windows. The picture is kept as its motif.
class MdiClientArea : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiClientArea(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_motif;
};

class MDIVespal : public QMainWindow, public vb::FormHost {
    Q_OBJECT
public:
    explicit MDIVespal(QWidget* parent = nullptr);
    ~MDIVespal() override;

    // The main window while it exists.
    static MDIVespal* instance();

    // The action of item `index` of a menu array ("Mnu_Spectre", "Mnu_Caract",
    // "Mnu_Syst", "Mnu_Synth", "Mnu_Color", "Mnu_Compo"); nullptr when there is
    // no such item. Separators are actions too.
    QAction* menuItem(const QString& menuArray, int index) const;
    // The other items by name: "Mnu_End", "Mnu_Help_Contents", "Mnu_Help_Index",
    // "Mnu_Separ5", "Mnu_Web", "Mnu_About", and the bar entries ("Mnu_Spectres"...).
    QAction* namedItem(const QString& name) const;

    QMdiArea* mdiArea() const { return m_area; }

    // The start-up sequence. False when the program was ended on the way (a
    // screen too small).
    bool MDIForm_Load();
    // The menu highlight colour drawn at start-up.
    vb::Color highlightColour() const { return m_highlight; }

    // vb::FormHost
    bool isMinimized() const override;
    void setMenuChecked(const QString& menuArray, int index, bool checked) override;
    void addChild(vb::LessonForm* form) override;
    QWidget* mainWindow() override { return this; }

    // The help object, made on first use.
    HTMLHelp& hHelp();

    // Menu handlers.
    void Mnu_Spectre_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Spectre"), Index); }
    void Mnu_Caract_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Caract"), Index); }
    void Mnu_Syst_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Syst"), Index); }
    void Mnu_Synth_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Synth"), Index); }
    void Mnu_Color_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Color"), Index); }
    void Mnu_Compo_Click(int Index) { toggleLesson(QStringLiteral("Mnu_Compo"), Index); }
    void Mnu_End_Click();
    void Mnu_Help_Contents_Click();
    void Mnu_Help_Index_Click();
    void Mnu_Web_Click();
    void Mnu_About_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Closing and start-up steps: the owner-drawn menus are installed at start-up
    // with the highlight colour and removed at closing; the help windows are
    // closed at closing.
    virtual void installOwnerDrawnMenus(vb::Color highlight);
    virtual void closeHelpWindows();
    virtual void removeOwnerDrawnMenus();

private:
    void buildMenus();
    void installWindowKeys();
    int freeCascadePlace() const;
    // What Qt reports of the lesson windows: each is the user's action, told to
    // the lesson set, unless the frame itself is arranging the windows.
    void lessonActivated(QMdiSubWindow* sub);
    void lessonWindowStateChanged(QMdiSubWindow* sub, Qt::WindowStates before, Qt::WindowStates now);
    void lessonClosed(QMdiSubWindow* sub);
    // The keys that act on the lesson windows; false for any other key.
    bool windowKey(QWidget* target, const QKeyEvent& key, bool run);
    // Shows every lesson window as the lesson set says, the one in front last;
    // a lesson that comes to the front runs its activate handler.
    void arrangeLessons();
    void toggleLesson(const QString& menuArray, int index);
    void versionCheck();
    void MDIForm_QueryUnload(int& Cancel, int UnloadMode);
    void MDIForm_Unload(int& Cancel);

    MdiClientArea* m_area = nullptr;
    QHash<QString, QVector<QAction*>> m_arrays;
    QHash<QString, QAction*> m_named;
    vb::Color m_highlight = 0;
    bool m_wasMinimized = false;
    // The menu engine's context-help object and its (empty) image list.
    coolmenu::InfosContextuelles* m_objInfoCtxt = nullptr;
    coolmenu::MenuImageList m_imlCoolMenu;
    std::unique_ptr<HTMLHelp> m_hHelp;
    // The lesson windows as the user has arranged them.
    app::LessonSet m_lessons;
    // True while the frame shows the lesson windows as the lesson set says:
    // what Qt then reports is the frame's own doing.
    bool m_arranging = false;
    // The lesson whose activate handler ran last: the one visited.
    QPointer<vb::LessonForm> m_visited;
};
