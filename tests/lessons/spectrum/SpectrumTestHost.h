#pragma once

// A main window standing in for the frame while the spectrum windows are tested
// through the form registry: an MDI area showing each window maximised, a
// record of the menu check marks and a minimised flag.

#include "lessons/Lessons.h"
#include "platform/controls/PictureBox.h"
#include "platform/forms/LessonForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

class SpectrumTestHost final : public QMainWindow, public vb::FormHost {
public:
    explicit SpectrumTestHost(QSize size = {1280, 900})
    {
        registerSpectrumLessons();
        setCentralWidget(m_area);
        resize(size);
        show();
        vb::setFormHost(this);
    }
    ~SpectrumTestHost() override
    {
        m_area->closeAllSubWindows();
        QApplication::processEvents();
        vb::setFormHost(nullptr);
        const auto left = vb::Forms::loaded();
        qDeleteAll(left);
        QApplication::processEvents();
    }
    bool isMinimized() const override { return minimized; }
    void setMenuChecked(const QString& menuArray, int index, bool checked) override
    {
        marks[menuArray + QString::number(index)] = checked;
    }
    void addChild(vb::LessonForm* form) override
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub)
            sub = m_area->addSubWindow(form);
        sub->showMaximized();
        m_area->setActiveSubWindow(sub);
    }
    QWidget* mainWindow() override { return this; }

    // Opens a window the way its menu item does and lets it lay itself out.
    template <class T> T* open(const QString& name)
    {
        vb::Forms::show(name);
        QApplication::processEvents();
        return qobject_cast<T*>(vb::Forms::find(name));
    }

    bool minimized = false;
    QMap<QString, bool> marks;

private:
    QMdiArea* m_area = new QMdiArea(this);
};

// Mouse events on a picture box at a pixel of its drawing area.
inline void sendMouse(vb::PictureBox* box, QEvent::Type type, QPointF px,
                      Qt::MouseButton button = Qt::NoButton, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(type, px, box->mapToGlobal(px), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}
