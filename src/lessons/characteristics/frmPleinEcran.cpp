#include "lessons/characteristics/frmPleinEcran.h"

#include "lessons/characteristics/frmSynth.h"
#include "lessons/characteristics/frmSynthLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Shape.h"
#include "platform/forms/LessonForm.h"
#include "platform/forms/ProgramState.h"
#include "platform/services/Services.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

frmPleinEcran::frmPleinEcran(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPleinEcran"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    // The view takes the keyboard, so that Escape leaves it.
    setFocusPolicy(Qt::StrongFocus);

    picX = new vb::PictureBox(this);
    picX->setObjectName(QStringLiteral("picX"));
    for (int i = 0; i < 3; ++i) {
        shpColor[i] = new vb::Shape(picX);
        shpColor[i]->setObjectName(QStringLiteral("shpColor(%1)").arg(i));
        shpColor[i]->setFillStyle(0);
        shpColor[i]->setBorderStyle(0);
    }
    connect(picX, &vb::PictureBox::Click, this, &QWidget::close);
}

frmPleinEcran* frmPleinEcran::showFor(frmSynth* synth)
{
    auto* view = new frmPleinEcran(synth ? synth->window() : nullptr);
    view->Form_Load(*synth);
    view->showMaximized();
    view->activateWindow();
    view->setFocus(Qt::ActiveWindowFocusReason);
    return view;
}

void frmPleinEcran::Form_Load(const frmSynth& synth)
{
    m_flottante.setDevice(this);
    m_flottante.setOnTop(1);

    // The work area and the main window's outer height, in twips; without a
    // recorded work area (start-up not run), the screen service's one.
    const QRect area = vb::services().screen->workArea();
    const double areaW = vb::WorkAreaWidth > 0 ? vb::WorkAreaWidth : vb::pxToTwips(area.width());
    const double areaH = vb::WorkAreaHeight > 0 ? vb::WorkAreaHeight : vb::pxToTwips(area.height());
    QWidget* main = vb::formHost() ? vb::formHost()->mainWindow() : nullptr;
    const double side = main ? vb::pxToTwips(main->frameGeometry().height()) : areaH;
    setGeometry(area);
    vb::setTwipsGeometry(picX, areaW / 2 - side / 2, areaH / 2 - side / 2, side, side);

    const bool additive = synth.optsynthese[0]->Value();
    const vb::Color back = additive ? vb::vbBlack : vb::vbWhite;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(back));
    setPalette(pal);
    picX->setBackColor(back);
    for (auto* shp : shpColor) {
        shp->setDrawMode(additive ? vb::vbMergePen : vb::vbMaskPen);
        shp->setShape(additive ? vb::Shape::Circle : vb::Shape::Square);
    }
    shpColor[0]->setFillColor(synth.Color1);
    shpColor[1]->setFillColor(synth.Color2);
    shpColor[2]->setFillColor(synth.Color3);
    for (size_t i = 0; i < 3; ++i)
        if (synth.chkColor[i]->Value() == 0)
            shpColor[i]->hide();
    characteristics::SynthColor::PlaceDisques(*picX, shpColor);
}

void frmPleinEcran::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    event->accept();
}

// A click of any button on the ground around the picture closes the view, as
// one on the picture does.
void frmPleinEcran::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (std::exchange(m_pressed, false) && rect().contains(event->position().toPoint()))
        close();
}

// A view that fills the screen is left with Escape too, for a user at the
// keyboard or a projector's remote.
void frmPleinEcran::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
