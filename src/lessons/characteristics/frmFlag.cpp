/*
 * Implements the flag picker as a single window held in g_picker. showPicker builds it the first
 * time, with the main window as parent, fills its thirty picture buttons from resources and
 * centres it on the screen. Later calls only select again the flag the objects window shows. A
 * click on a button writes its index into frmObjetColor::NbFlag, has Flag::ChargeDrapeau load that
 * flag there, and hides the picker without destroying it. m_flottante keeps the window above the
 * others.
 */
#include "lessons/characteristics/frmFlag.h"

#include "lessons/characteristics/frmObjetColor.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

// QPointer turns null when the picker widget is destroyed, so showPicker then builds a new one
// instead of using a dangling pointer.
QPointer<frmFlag> g_picker;

constexpr int kFlags = 30;

// Returns null when no form of that name is found or when it is not a frmObjetColor.
frmObjetColor* objectsWindow()
{
    return dynamic_cast<frmObjetColor*>(vb::Forms::find(QStringLiteral("frmObjetColor")));
}

} // namespace

frmFlag::frmFlag(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmFlag"));
    setWindowTitle(QStringLiteral("Drapeaux"));
    const int w = vb::twipsToPx(11625), h = vb::twipsToPx(7140);
    setFixedSize(w, h);

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    vb::setTwipsGeometry(fraCadre, 120, 60, 7575, 6855);
    for (int i = 0; i < kFlags; ++i) {
        optFlag[i] = new vb::OptionButton(QString(), fraCadre);
        optFlag[i]->setObjectName(QStringLiteral("optFlag(%1)").arg(i));
        optFlag[i]->setGraphicalStyle(true);
        // Five columns, 1440 twips apart, and six rows, 1080 apart. For example, i=7 falls in
        // column 2, row 1, so it sits at left 240+2880=3120 and top 1320.
        vb::setTwipsGeometry(optFlag[i], 240 + 1440 * (i % 5), 240 + 1080 * (i / 5), 1335, 975);
    }

    lblTitre = new vb::Label(
        QStringLiteral("Choisissez votre drapeau dans la liste ci-contre en cliquant dessus."), this);
    lblTitre->setObjectName(QStringLiteral("lblTitre"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(21.75);
    font.setBold(true);
    lblTitre->setFont(font);
    lblTitre->setForeColor(vb::vbRed);
    lblTitre->setTransparent(true);
    lblTitre->setAlignment(Qt::AlignHCenter);
    vb::setTwipsGeometry(lblTitre, 7815, 1200, 3690, 3000);
    lblTitre->setWordWrap(true);
    lblTitre->setAutoSize(true);
    lblTitre->fitToText();
    // Centred in the room right of the frame.
    const QRectF t = vb::twipsGeometry(lblTitre);
    // The left edge is kept and only the top changes. For example, a fitted height of 1500 gives a
    // top of (7140-450-1500)/2 = 2595.
    vb::setTwipsPosition(lblTitre, t.left(), (7140 - 450 - t.height()) / 2);

    for (int i = 0; i < kFlags; ++i)
        connect(optFlag[i], &vb::OptionButton::Click, this, [this, i] { optFlag_Click(i); });
}

frmFlag* frmFlag::instance()
{
    return g_picker.data();
}

void frmFlag::showPicker()
{
    const bool first = !g_picker;
    if (first) {
        QWidget* main = vb::formHost() ? vb::formHost()->mainWindow() : nullptr;
        g_picker = new frmFlag(main);
        // Form_Load runs once, at creation. Later showings skip it and call selectShownFlag
        // instead.
        g_picker->Form_Load();
        // First shown in the centre of the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = g_picker->frameGeometry();
            r.moveCenter(screen->geometry().center());
            g_picker->move(r.topLeft());
        }
    } else {
        // Each showing marks the flag shown now, so that the flag last picked
        // can be picked again after the objects window went back to its first flag.
        g_picker->selectShownFlag();
    }
    g_picker->show();
    g_picker->raise();
}

void frmFlag::hidePicker()
{
    if (g_picker)
        g_picker->hide();
}

void frmFlag::Form_Load()
{
    m_flottante.setDevice(this);
    m_flottante.setOnTop(1);
    for (int i = 0; i < kFlags; ++i) {
        // Flag i takes resource picture i+32 and resource string i+1.
        optFlag[i]->setPicture(vb::LoadResPicture(i + 32));
        optFlag[i]->setCaption(vb::LoadResString(i + 1));
    }
    selectShownFlag();
}

void frmFlag::selectShownFlag()
{
    const frmObjetColor* objects = objectsWindow();
    // With no objects window, flag 8 is marked, the same flag that frmObjetColor::Form_Load loads.
    // An NbFlag outside 0..29 leaves the selection unchanged.
    const int shown = objects ? objects->NbFlag : 8;
    if (shown >= 0 && shown < kFlags)
        optFlag[static_cast<size_t>(shown)]->setValue(true);
}

void frmFlag::optFlag_Click(int Index)
{
    frmObjetColor* objects = objectsWindow();
    // If the objects window is closed, it is opened first and looked up again, so the choice has a
    // window to go to.
    if (!objects) {
        vb::Forms::show(QStringLiteral("frmObjetColor"));
        objects = objectsWindow();
    }
    if (objects)
        objects->NbFlag = static_cast<std::int16_t>(Index);
    // ChargeDrapeau finds the objects window itself and does nothing if it is not open.
    Flag::ChargeDrapeau(Index);
    hide();
}
