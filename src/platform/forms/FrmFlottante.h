#pragma once

// Keeps a window above every other window of the desktop, or takes it out of
// that band again.

#include <QPointer>
#include <QWidget>

class FrmFlottante {
public:
    // The window to act on; replaces any earlier one.
    void setDevice(QWidget* objDevice) { m_device = objDevice; }

    // Any non-zero value puts the window into the topmost band, zero takes it
    // out; the value itself is stored as given. Without a window (never set, or
    // closed since) the band is left alone and the value is still stored.
    void setOnTop(int value);
    int OnTop() const { return m_onTop; }

private:
    QPointer<QWidget> m_device;
    int m_onTop = 0;
};
