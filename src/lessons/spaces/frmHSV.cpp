/*
 * Runs the HSV lesson: a selector strip for the chosen parameter, a plane of the other two
 * parameters at the current hue, a colour swatch and an HSV/RGB text. The current hue, saturation
 * and value are state shared by every handler. Pressing or dragging on either picture changes
 * them, the markers are drawn in invert mode so that drawing one twice erases it, and ShowColor
 * converts the result through Converter. Form_Resize rebuilds the layout, the converter, the cell
 * size and the graph type, and then paints everything, so the window's first drawing happens
 * there. SetReady sets and restores the wait cursor in matched pairs.
 */
#include "lessons/spaces/frmHSV.h"

#include "lessons/spaces/SpacesFonts.h"

#include "lessons/spaces/HSVPlanes.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TextBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

using namespace HSVPlanes;

frmHSV::frmHSV() : vb::LessonForm(QStringLiteral("frmHSV"))
{
    setCaption(QStringLiteral("Système HSV"));
    // Restored, the top row reaches the quality frame.
    vb::setTwipsGeometry(this, 0, 0, 11700, 8070);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8));

    lblTitre = createTitleLabel(QStringLiteral(" SYSTEME HSV "));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    vb::setTwipsGeometry(fraCadre, 180, 1260, 9015, 6735);

    pctColor = new vb::PictureBox(fraCadre);
    pctColor->setObjectName(QStringLiteral("pctColor"));
    vb::setTwipsGeometry(pctColor, 120, 300, 1000, 1000);
    pctColor->setBorderStyle(1);

    txtColors = new vb::TextBox(fraCadre);
    txtColors->setObjectName(QStringLiteral("txtColors"));
    txtColors->setMultiLine(true);
    txtColors->setLocked(true);
    vb::setTwipsGeometry(txtColors, 1320, 300, 1695, 495);
    // This sizing is applied only when the editor is a QPlainTextEdit.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(txtColors->qtEditor())) {
        editor->setStyleSheet(QStringLiteral("background: palette(button); border: none;"));
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The two lines at their longest stay whole whatever the face's width.
        const QFontMetrics fm(editor->font());
        // The document margin on both sides, plus 4 pixels.
        const int margins = 2 * static_cast<int>(editor->document()->documentMargin()) + 4;
        // The longest HSV line, which sets the width the box needs.
        const int w = fm.horizontalAdvance(QStringLiteral("HSV = (360, 100, 100)")) + margins;
        const int h = 2 * fm.lineSpacing() + margins;
        // The box only grows, never shrinks below its twips size.
        txtColors->resize(std::max(txtColors->width(), w), std::max(txtColors->height(), h));
    }
    // Placeholder text, replaced by the first ShowColor.
    txtColors->setText(QStringLiteral("txtcolors\r\n"));

    fraSel = new vb::Frame(QStringLiteral("&Sélection du paramètre : "), fraCadre);
    fraSel->setObjectName(QStringLiteral("fraSel"));
    vb::setTwipsGeometry(fraSel, 2820, 240, 4875, 1095);
    const struct {
        const char* caption;
        int left, width;
    } types[] = {{"Teinte (Hue)", 240, 1275}, {"Saturation", 1680, 1215}, {"Luminosité (Value)", 2940, 1695}};
    for (int i = 0; i < 3; ++i) {
        optGrType[i] = new vb::OptionButton(QString::fromUtf8(types[i].caption), fraSel);
        optGrType[i]->setObjectName(QStringLiteral("optGrType(%1)").arg(i));
        vb::setTwipsGeometry(optGrType[i], types[i].left, 360, types[i].width, 255);
    }
    optGrType[0]->setValue(true);
    pctSelector = new vb::PictureBox(fraSel);
    pctSelector->setObjectName(QStringLiteral("pctSelector"));
    vb::setTwipsGeometry(pctSelector, 120, 660, 4635, 315);

    fraQuality = new vb::Frame(QStringLiteral("&Qualité"), fraCadre);
    fraQuality->setObjectName(QStringLiteral("fraQuality"));
    vb::setTwipsGeometry(fraQuality, 5880, 1740, 2895, 615);
    const struct {
        const char* caption;
        int left, width;
    } qualities[] = {{"Elevée", 120, 840}, {"Moyenne", 1000, 1020}, {"Faible", 2040, 700}};
    for (int i = 0; i < 3; ++i) {
        optQuality[i] = new vb::OptionButton(QString::fromUtf8(qualities[i].caption), fraQuality);
        optQuality[i]->setObjectName(QStringLiteral("optQuality(%1)").arg(i));
        vb::setTwipsGeometry(optQuality[i], qualities[i].left, 300, qualities[i].width, 195);
    }
    // Medium quality is ticked at first; Form_Resize reads it into CellSize.
    optQuality[1]->setValue(true);

    pctGraph = new vb::PictureBox(fraCadre);
    pctGraph->setObjectName(QStringLiteral("pctGraph"));
    vb::setTwipsGeometry(pctGraph, 120, 1800, 6555, 4335);

    const QFont axisFont = namedFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    lblXAxis = new vb::Label(QStringLiteral("Axe des X"), fraCadre);
    lblXAxis->setObjectName(QStringLiteral("lblXAxis"));
    lblXAxis->setFont(axisFont);
    lblXAxis->setAlignment(Qt::AlignRight);
    vb::setTwipsGeometry(lblXAxis, 5550, 6300, 1050, 240);
    lblXAxis->setAutoSize(true);
    // The axis labels are sized to their text before Form_Resize places them relative to the
    // graph.
    lblXAxis->fitToText();
    lblYAxis = new vb::Label(QStringLiteral("Axe des Y"), fraCadre);
    lblYAxis->setObjectName(QStringLiteral("lblYAxis"));
    lblYAxis->setFont(axisFont);
    vb::setTwipsGeometry(lblYAxis, 180, 1500, 1065, 240);
    lblYAxis->setAutoSize(true);
    lblYAxis->fitToText();

    for (int i = 0; i < 3; ++i) {
        connect(optGrType[i], &vb::OptionButton::Click, this, [this, i] { optGrType_Click(i); });
        connect(optQuality[i], &vb::OptionButton::Click, this, [this, i] { optQuality_Click(i); });
    }
    connect(pctGraph, &vb::PictureBox::MouseDown, this, &frmHSV::pctGraph_MouseDown);
    connect(pctGraph, &vb::PictureBox::MouseMove, this, &frmHSV::pctGraph_MouseMove);
    connect(pctGraph, &vb::PictureBox::MouseUp, this, &frmHSV::pctGraph_MouseUp);
    connect(pctSelector, &vb::PictureBox::MouseDown, this, &frmHSV::pctSelector_MouseDown);
    connect(pctSelector, &vb::PictureBox::MouseMove, this, &frmHSV::pctSelector_MouseMove);
    connect(pctSelector, &vb::PictureBox::MouseUp, this, &frmHSV::pctSelector_MouseUp);
}

frmHSV::~frmHSV()
{
    // A window destroyed in the middle of a drawing still restores the cursor; when the cursor is
    // not busy, the call does nothing.
    SetReady(true);
}

void frmHSV::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Syst"), 1, true);
}

void frmHSV::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // After unload ShowColor falls back to a default converter, and the next Form_Resize makes a
    // new one.
    Converter.reset();
    setMenuCheck(QStringLiteral("Mnu_Syst"), 1, false);
}

void frmHSV::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(width());
    const double formH = vb::pxToTwips(height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    // The 120-twip floors keep every size positive on a very small window.
    const double cadreH = std::max(formH - titre.height() - 740, 120.0);
    const double cadreW = std::max(formW - 560, 120.0);
    vb::setTwipsGeometry(fraCadre, 120, titre.top() + titre.height() - 60, cadreW, cadreH);

    vb::setTwipsPosition(pctColor, 120, 240);
    const QRectF color = vb::twipsGeometry(pctColor);
    const QRectF text = vb::twipsGeometry(txtColors);
    // The text is centred vertically against the swatch, and the selector frame sits to its right.
    vb::setTwipsPosition(txtColors, color.right() + 120, color.top() + (color.height() - text.height()) / 2);
    vb::setTwipsPosition(fraSel, vb::twipsGeometry(txtColors).right() + 120, color.top());
    const QRectF sel = vb::twipsGeometry(fraSel);
    vb::setTwipsPosition(fraQuality, sel.right() + 120,
                         sel.top() + (sel.height() - vb::twipsGeometry(fraQuality).height()) / 2);

    vb::setTwipsPosition(lblXAxis, 120, color.bottom() + 120);
    const double graphTop = vb::twipsGeometry(lblXAxis).bottom() + 120;
    const double graphH = std::max(cadreH - color.height() - vb::twipsGeometry(lblXAxis).height() -
                                       vb::twipsGeometry(lblYAxis).height() - 720,
                                   120.0);
    vb::setTwipsGeometry(pctGraph, 120, graphTop, std::max(cadreW - 240, 120.0), graphH);
    const QRectF graph = vb::twipsGeometry(pctGraph);
    vb::setTwipsPosition(lblYAxis, graph.right() - vb::twipsGeometry(lblYAxis).width(), graph.bottom() + 120);

    // A new converter, cell size and graph type are taken on each resize before the full repaint.
    Converter = std::make_unique<ColorConverter>();
    for (int i = 0; i < 3; ++i) {
        if (optQuality[i]->Value())
            CellSize = CellSizeFromQuality(i);
        if (optGrType[i]->Value())
            GraphType = i;
    }
    SetAxisLabels();
    DrawSelector();
    DrawGraph();
    ShowColor();
}

void frmHSV::SetReady(bool ready)
{
    // Returns when the state already matches, so a repeated SetReady(false) sets the override
    // cursor only once and restoreOverrideCursor is never called without a matching set. m_busy is
    // true only while the wait cursor is set.
    if (ready == !m_busy)
        return;
    m_busy = !ready;
    if (ready)
        QApplication::restoreOverrideCursor();
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmHSV::DrawSelector()
{
    SetReady(false);
    PaintSelector(*pctSelector, GraphType, CurrentHue);
    DrawSelectorMarker();
    SetReady(true);
}

void frmHSV::DrawSelectorMarker()
{
    // The marker's x is the selected parameter's current value, in the selector's user units.
    const double a = GraphType == HueType          ? CurrentHue
                     : GraphType == SaturationType ? CurrentSaturation
                                                   : CurrentValue;
    // Invert mode makes a second line in the same place restore the pixels, which SelectorMouse
    // relies on to erase the old marker.
    pctSelector->setDrawMode(vb::vbInvert);
    pctSelector->Line(a, 0, a, pctSelector->pixelsHigh());
    pctSelector->setDrawMode(vb::vbCopyPen);
    pctSelector->Refresh();
}

void frmHSV::DrawGraph()
{
    SetReady(false);
    PaintPlane(*pctGraph, GraphType, CurrentHue, CellSize);
    DrawGraphMarker();
    SetReady(true);
}

void frmHSV::DrawGraphMarker()
{
    // Plane axes by type: hue plane x = value, y = saturation; saturation plane x = hue, y =
    // value; value plane x = hue, y = saturation. GraphMouse uses the same mapping.
    double x = CurrentHue, y = CurrentSaturation;
    if (GraphType == HueType)
        x = CurrentValue;
    else if (GraphType == SaturationType)
        y = CurrentValue;
    pctGraph->setDrawMode(vb::vbInvert);
    // A radius of 4 pixels, converted to the plane's user units so the circle keeps its size at
    // any scale.
    pctGraph->Circle(x, y, pctGraph->ScaleX(4, vb::vbPixels, vb::vbUser));
    pctGraph->setDrawMode(vb::vbCopyPen);
    pctGraph->Refresh();
}

void frmHSV::SelectorMouse(double X)
{
    // The first inverted draw erases the old marker, and the second draws it at the new value.
    DrawSelectorMarker();
    // The value is X rounded to a whole number.
    const std::int32_t v = vb::CLng(X);
    if (GraphType == HueType)
        CurrentHue = v;
    else if (GraphType == SaturationType)
        CurrentSaturation = v;
    else
        CurrentValue = v;
    DrawSelectorMarker();
    ShowColor();
}

void frmHSV::GraphMouse(double X, double Y)
{
    DrawGraphMarker();
    const std::int32_t x = vb::CLng(X), y = vb::CLng(Y);
    if (GraphType == HueType) {
        CurrentValue = x;
        CurrentSaturation = y;
    } else if (GraphType == SaturationType) {
        CurrentHue = x;
        CurrentValue = y;
    } else {
        CurrentHue = x;
        CurrentSaturation = y;
    }
    DrawGraphMarker();
    ShowColor();
}

void frmHSV::SetAxisLabels()
{
    static const char* const x[] = {"Luminosité", "Teinte", "Teinte"};
    static const char* const y[] = {"Saturation", "Luminosité", "Saturation"};
    lblXAxis->setCaption(QString::fromUtf8(x[GraphType]));
    lblYAxis->setCaption(QString::fromUtf8(y[GraphType]));
}

void frmHSV::ShowColor()
{
    // Before the first resize and after unload there is no converter, so a default one is used.
    const ColorConverter& c = Converter ? *Converter : ColorConverter();
    const std::int32_t hsb = c.HSBToLong(CurrentHue, CurrentSaturation, CurrentValue);
    const std::int32_t rgb = c.HSBToRGB(hsb);
    txtColors->setText(QStringLiteral("HSV = (") + c.HSBAsString(hsb) + QStringLiteral(")\r\nRGB = (") +
                       c.RGBAsString(rgb) + QStringLiteral(")"));
    pctColor->setBackColor(rgb);
    pctColor->Refresh();
}

void frmHSV::pctSelector_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)Y;
    SelectorMouse(X);
}

void frmHSV::pctSelector_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    // Moves count only while a button is held.
    if (Button != 0)
        SelectorMouse(X);
}

void frmHSV::pctSelector_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)Y;
    SelectorMouse(X);
    // The plane is painted from CurrentHue alone, so it needs repainting only when the selector
    // sets the hue.
    if (GraphType == HueType)
        DrawGraph();
}

void frmHSV::pctGraph_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift;
    GraphMouse(X, Y);
}

void frmHSV::pctGraph_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 0)
        GraphMouse(X, Y);
}

void frmHSV::pctGraph_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift;
    GraphMouse(X, Y);
    // In the saturation and value modes the plane sets the hue, and the selector is painted from
    // the hue, so it is repainted here.
    if (GraphType != HueType)
        DrawSelector();
}

void frmHSV::optGrType_Click(int Index)
{
    GraphType = Index;
    SetAxisLabels();
    // A new type changes both the strip and the plane, so both are repainted after the labels.
    DrawSelector();
    DrawGraph();
}

void frmHSV::optQuality_Click(int Index)
{
    CellSize = CellSizeFromQuality(Index);
    // The cell size affects only the plane, so the selector is left as it is.
    DrawGraph();
}
