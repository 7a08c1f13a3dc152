#pragma once

// Lesson windows: one instance per name, loaded on first use, unloaded by one
// road whichever way the window goes (menu, its own close box, the main window
// closing), with the menu check mark set on load and cleared on unload.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace vb {

class LessonForm;
class Label;

// What a lesson window needs of the main window. The frame implements it; tests
// install a small fake.
class FormHost {
public:
    virtual ~FormHost() = default;
    virtual bool isMinimized() const = 0;
    virtual void setMenuChecked(const QString& menuArray, int index, bool checked) = 0;
    // Puts the form into the main window's client area as a maximised child and
    // shows it; for a form already there, brings it to the front.
    virtual void addChild(LessonForm* form) = 0;
    virtual QWidget* mainWindow() = 0;
};

void setFormHost(FormHost* host);
FormHost* formHost();

class LessonForm : public QWidget {
    Q_OBJECT

public:
    explicit LessonForm(const QString& formName, QWidget* parent = nullptr);
    ~LessonForm() override;

    QString formName() const { return m_name; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Sets or clears the check mark of a menu item of the main window.
    void setMenuCheck(const QString& menuArray, int index, bool checked);

    // True once unloading has begun (and stays so unless Form_Unload cancelled it).
    bool isUnloaded() const { return m_unloaded; }
    bool isFormLoaded() const { return m_loaded && !m_unloaded; }

    // Whether the window's title bar offers a minimise button (most lesson
    // windows have none). Set in the constructor: the host reads it when it
    // puts the window into its client area.
    bool MinButton() const { return m_minButton; }
    void setMinButton(bool on) { m_minButton = on; }

    // The title rule: the label goes 120 twips below the top, centred on the
    // window's width, and the window grows to the label's left + width + 540 and
    // top + height + 600 when smaller. A maximised or minimised window can't grow:
    // the attempt is then skipped.
    void applyTitleRule(QWidget* lblTitre);

    // The lesson's title label `lblTitre` as every lesson window shows it: the
    // text in red bold Arial 27.75 on a transparent ground, centred, sized to
    // its text.
    vb::Label* createTitleLabel(const QString& text);

    // Called by the registry and the host; lessons don't call these.
    void runLoad();
    void runResize();
    void runActivate();
    // Runs Form_Unload; false when it cancelled. Schedules the window's deletion.
    bool runUnload();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_Resize() {}
    virtual void Form_Activate() {}

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab, and Qt moving the focus off a control that is hidden or disabled,
    // keep the focus inside this window.
    bool focusNextPrevChild(bool next) override;

private:
    friend class FocusKeeper;
    void scheduleDeletion();
    // The next (or previous) control of this window after its focus that can
    // take the focus from the keyboard; nullptr when there is none.
    QWidget* nextFocusable(bool next) const;
    // Gives the focus to a control of this window, or to the window itself
    // when no control can take it.
    void takeFocus();

    QString m_name;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_resizeQueued = false; // the resize handler waits for the event loop
    bool m_minButton = false;
};

// Where the title label goes and how large the window must be, in pixels.
struct TitlePlacement {
    QPoint labelPos;
    QSize windowSize; // the window's size after the rule (never smaller than before)
};
TitlePlacement titleRulePlacement(QSize window, QSize label);

// The registry of lesson windows, by form name.
class Forms {
public:
    using Factory = std::function<LessonForm*()>;

    static void registerForm(const QString& name, Factory factory);
    static bool isRegistered(const QString& name);
    // Forgets every registration, as a fresh process has none; windows
    // already loaded stay loaded. Tests start from it and register what they need.
    static void resetRegistry();

    // The loaded instance, or nullptr.
    static LessonForm* find(const QString& name);
    static bool isLoaded(const QString& name) { return find(name) != nullptr; }

    // Loads the form when needed (constructs it, runs Form_Load) and returns it;
    // nullptr when no form of that name is registered.
    static LessonForm* load(const QString& name);
    template <class T> static T* get(const QString& name)
    {
        return dynamic_cast<T*>(load(name)); // no Q_OBJECT needed in the lesson class
    }

    // Loads when needed and shows the form, modeless, as a maximised child.
    static void show(const QString& name);

    // Closes the form by the same road as its close box: Form_Unload runs, the
    // window is deleted later (never under a yielding loop).
    static void unload(const QString& name);

    // Every loaded form, in loading order.
    static QList<LessonForm*> loaded();

    // Lays out every loaded form again (the main window came back from minimised).
    static void resizeAll();

private:
    friend class LessonForm;
    static void forget(LessonForm* form);
};

// Runs pending events. Returns false when `guard` was destroyed meanwhile or the
// lesson window it belongs to began unloading: a long loop stops then. An
// unloaded window is deleted only once the handler that was running has returned
// to the event loop, so the loop's window stays valid until the loop returns.
bool DoEvents(QObject* guard);

// The program is ending: from here on no load, resize, activate or unload
// handler of a lesson window runs, and DoEvents returns false so that long
// loops stop.
void stopLessonHandlers();

} // namespace vb
