#pragma once

// A stand-in for the main window when a lesson window is tested through the
// form registry: it records the menu check marks, can pretend to be minimised,
// and shows each window at a fixed size.

#include "platform/forms/LessonForm.h"
#include "support/Settle.h"

#include <QHash>
#include <QSize>

namespace test_support {

class RecordingFormHost : public vb::FormHost {
public:
    explicit RecordingFormHost(QSize childSize = {1200, 860}) : m_childSize(childSize) {}
    bool isMinimized() const override { return minimized; }
    void setMenuChecked(const QString& menuArray, int index, bool checked) override
    {
        checks[menuArray + QString::number(index)] = checked;
    }
    void addChild(vb::LessonForm* form) override
    {
        form->resize(m_childSize);
        form->show();
    }
    QWidget* mainWindow() override { return nullptr; }

    QHash<QString, bool> checks; // "Mnu_Spectre4" -> mark
    bool minimized = false;

private:
    QSize m_childSize;
};

} // namespace test_support
