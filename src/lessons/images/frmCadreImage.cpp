/*
 * Builds and drives the picture-window frame: the constructor creates every control once, and each
 * resize lays them out in twips and, with a picture loaded, refits the working copy and reruns the
 * passes through relayoutLoop. Loading reads the file through readPicture on a worker thread, then
 * refitAndCompute stretches the full-size source into picWorking, runs negativePass and the
 * subclass's resultPasses and calls display. m_busy and m_restart are shared by every handler:
 * m_busy blocks the buttons while a pass runs, and m_restart, set by Form_Resize, makes a running
 * pass stop at its next event run so the loop starts over. The mouse read-out and the copy buttons
 * read the pictures once they are computed.
 */
#include "lessons/images/frmCadreImage.h"
#include "platform/resources/ButtonPictures.h"

#include "platform/numeric/Numeric.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

namespace {

// Sizes of the controls, in twips.
constexpr double kTabWidth = 9000;
constexpr double kTabHeight = 1140;
constexpr double kButtonTop = 150;
constexpr double kOpenWidth = 2100;
constexpr double kButtonHeight = 420;
constexpr double kCopyWidth = 480;
constexpr double kNegWidth = 2415;
constexpr double kNegHeight = 375;
constexpr double kBarHeight = 255;
constexpr double kReadLabelWidth = 1800;
constexpr double kSwatchWidth = 735;
constexpr double kSwatchHeight = 495;
constexpr double kTextWidth = 2700;
constexpr double kTextHeight = 735;

constexpr vb::Color kSlideColour = 0xC0FFFF; // red 255, green 255, blue 192
const QString kNoFile = QStringLiteral("Aucun fichier image sélectionné.");

// Converts pixels to twips at 15 twips per pixel, so 720 pixels give 10800 twips; layoutControls
// works in twips and converts the window size through it.
double twips(int px)
{
    return px * 15.0;
}

// Builds a font by family name with a fractional point size, so sizes such as 9.75 and 8.25 are
// set as given.
QFont namedFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// Keeps a copy of the setup in m_setup, and every later method reads its texts and switches from
// there. Mouse tracking makes mouseMoveEvent arrive without a button held, which the read-out hint
// needs.
frmCadreImage::frmCadreImage(const FrameSetup& setup) : vb::LessonForm(setup.formName), m_setup(setup)
{
    setCaption(setup.caption);
    setMouseTracking(true);
    // Restored, the read-out text beside the swatch fits in the window.
    vb::setTwipsGeometry(this, 0, 0, 10800, 7200);
    buildControls();
}

frmCadreImage::~frmCadreImage() = default;

void frmCadreImage::buildControls()
{
    // Slides first: shapes paint over what lies beneath them, so the pictures
    // are made after them and sit on top.
    for (std::size_t i = 0; i < shpDiapo.size(); ++i) {
        shpDiapo[i] = new vb::Shape(this);
        shpDiapo[i]->setObjectName(QStringLiteral("shpDiapo(%1)").arg(i));
        shpDiapo[i]->setShape(vb::Shape::RoundedSquare);
        shpDiapo[i]->setBackStyle(1);
        shpDiapo[i]->setBackColor(kSlideColour);
    }

    lblTitre = createTitleLabel(m_setup.title);

    const QString headings[2] = {QStringLiteral("ORIGINAL"), QStringLiteral("IMAGE TRAITEE")};
    for (std::size_t i = 0; i < lblEnTete.size(); ++i) {
        lblEnTete[i] = new vb::Label(headings[i], this);
        lblEnTete[i]->setObjectName(QStringLiteral("lblEnTete(%1)").arg(i));
        lblEnTete[i]->setTransparent(true);
        lblEnTete[i]->setFont(namedFont(QStringLiteral("MS Sans Serif"), 18, true));
        // AutoSize and fitToText size each heading to its text; layoutControls reads that width
        // back to centre the heading over its slide.
        lblEnTete[i]->setAutoSize(true);
        lblEnTete[i]->fitToText();
    }

    // Page 0 holds the open, file and copy controls; page 1 is left for the subclass's selector,
    // which selectorPage returns as widget 1.
    sstTabs = new QTabWidget(this);
    auto* pageZero = new QWidget;
    auto* pageOne = new QWidget;
    sstTabs->addTab(pageZero, m_setup.tabZero);
    sstTabs->addTab(pageOne, m_setup.tabOne);

    cmdOpen = new vb::CommandButton(QStringLiteral("Charger une image"), pageZero);
    cmdOpen->setToolTip(QStringLiteral("Ouvre un fichier image à décomposer"));
    cmdOpen->setBackColor(vb::vbInfoBackground);
    cmdOpen->setCursor(vb::LoadResCursor(7));
    vb::setTwipsGeometry(cmdOpen, 120, kButtonTop, kOpenWidth, kButtonHeight);
    connect(cmdOpen, &vb::CommandButton::Click, this, &frmCadreImage::cmdOpen_Click);

    lblNameFile = new vb::Label(QString(), pageZero);
    lblNameFile->setAutoSize(true);
    lblNameFile->setUseMnemonic(false);
    lblNameFile->setTransparent(true);
    // Placed 240 twips right of the open button and 90 lower; addFileCaption moves it further
    // right when a caption is added.
    vb::setTwipsPosition(lblNameFile, 120 + kOpenWidth + 240, kButtonTop + 90);

    const QString tips[2] = {QStringLiteral("Copier image original dans le presse-papiers"),
                             QStringLiteral("Copier image traitée dans le presse-papiers")};
    QWidget* pages[2] = {pageZero, pageOne};
    for (int i = 0; i < 2; ++i) {
        cmdCopy[std::size_t(i)] = new vb::CommandButton(QString(), pages[i]);
        cmdCopy[std::size_t(i)]->setPicture(vb::copyButtonPicture());
        cmdCopy[std::size_t(i)]->setToolTip(tips[i]);
        // The index is captured by value, so each button calls cmdCopy_Click with its own index: 0
        // on the load page, 1 on the selector page.
        connect(cmdCopy[std::size_t(i)], &vb::CommandButton::Click, this, [this, i] { cmdCopy_Click(i); });
        // The buttons are made even when copyButtons is false, only hidden; cmdCopy_Click also
        // ignores clicks then.
        cmdCopy[std::size_t(i)]->setVisible(m_setup.copyButtons);
    }

    chkNegatif = new vb::CheckBox(QStringLiteral("Inverser les couleurs"), this);
    chkNegatif->setPushButtonStyle(true);
    // Disabled until a picture is loaded; setBusy enables it again only when no pass runs and
    // pictureLoaded holds.
    chkNegatif->setEnabled(false);
    connect(chkNegatif, &vb::CheckBox::Click, this, &frmCadreImage::chkNegatif_Click);

    pgbCalcul = new vb::ProgressBar(this);
    pgbCalcul->setObjectName(QStringLiteral("pgbCalcul"));

    lblSelColor = new vb::Label(QStringLiteral("Couleur sélectionnée : "), this);
    lblSelColor->setObjectName(QStringLiteral("lblSelColor"));
    lblSelColor->setFont(namedFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblSelColor->setAlignment(Qt::AlignHCenter);
    lblSelColor->setWordWrap(true);
    lblSelColor->setTransparent(true);
    lblSelColor->resize(vb::twipsToPx(kReadLabelWidth), lblSelColor->height());
    lblSelColor->setAutoSize(true);
    lblSelColor->fitToText();

    picSelColor = new vb::PictureBox(this);
    picSelColor->setObjectName(QStringLiteral("picSelColor"));
    picSelColor->setBorderStyle(1);
    picSelColor->setBackColor(vb::vbWhite);
    // placeReadOut sets these two red lines as the swatch's diagonals; they show while no colour
    // has been read and AfficheTauxCouleur hides them.
    for (std::size_t i = 0; i < linSelColor.size(); ++i) {
        auto*& line = linSelColor[i];
        line = new vb::LineControl(this);
        line->setObjectName(QStringLiteral("linSelColor(%1)").arg(i));
        line->setBorderColor(vb::vbRed);
        line->setBorderWidth(3);
    }

    txtTauxColor = new vb::TextBox(this);
    txtTauxColor->setObjectName(QStringLiteral("txtTauxColor"));
    txtTauxColor->setMultiLine(true);
    txtTauxColor->setLocked(true);
    // The styling reaches the editor only when the text box wraps a QPlainTextEdit; otherwise the
    // box keeps its own look.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(txtTauxColor->qtEditor())) {
        edit->setFrameShape(QFrame::NoFrame);
        edit->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, vb::toQColor(vb::vbButtonFace));
        palette.setColor(QPalette::Text, Qt::red);
        edit->setPalette(palette);
    }
    // Starts with the no-file text; Form_MouseMove replaces it with the hint once the mouse moves
    // over the window.
    txtTauxColor->setText(kNoFile + QLatin1Char('\n'));

    // The pictures: working, negative, results, scratch; all white and bordered.
    const auto makePicture = [this] {
        auto* pic = new vb::PictureBox(this);
        pic->setBorderStyle(1);
        pic->setBackColor(vb::vbWhite);
        pic->hide();
        return pic;
    };
    picWorking = makePicture();
    picWorking->setObjectName(QStringLiteral("picOriginal"));
    picNega = makePicture();
    picNega->setObjectName(QStringLiteral("picNega"));
    // The result pictures are named picImage(0) upward and the scratch picture takes the next
    // index, so with the default of 7 results it is picImage(7).
    for (int i = 0; i < m_setup.resultCount; ++i) {
        picResults.push_back(makePicture());
        picResults.back()->setObjectName(QStringLiteral("picImage(%1)").arg(i));
    }
    picScratch = makePicture();
    picScratch->setObjectName(QStringLiteral("picImage(%1)").arg(m_setup.resultCount));
    // Only result picture 0 takes blankResultColour, because it is the one showBlank shows before
    // a file.
    if (!picResults.empty())
        picResults[0]->setBackColor(m_setup.blankResultColour);

    // The working and result pictures pass needsFile true, so they read out nothing before a file
    // is chosen; the negative picture passes false.
    connect(picWorking, &vb::PictureBox::MouseMove, this,
            [this](int, int, double x, double y) { AfficheTauxCouleur(picWorking, true, x, y); });
    connect(picNega, &vb::PictureBox::MouseMove, this,
            [this](int, int, double x, double y) { AfficheTauxCouleur(picNega, false, x, y); });
    // Each result picture is captured in its own lambda, so the read-out samples the picture the
    // mouse is over.
    for (vb::PictureBox* pic : picResults)
        connect(pic, &vb::PictureBox::MouseMove, this,
                [this, pic](int, int, double x, double y) { AfficheTauxCouleur(pic, true, x, y); });
}

// The caption goes on the open button's page at the file label's old position; the label then
// moves past the caption's measured width plus 120 twips.
vb::Label* frmCadreImage::addFileCaption()
{
    auto* caption = new vb::Label(QStringLiteral("Nom du fichier :"), cmdOpen->parentWidget());
    caption->setTransparent(true);
    caption->setAutoSize(true);
    caption->fitToText();
    const double left = 120 + kOpenWidth + 240;
    vb::setTwipsPosition(caption, left, kButtonTop + 90);
    vb::setTwipsPosition(lblNameFile, left + vb::twipsGeometry(caption).width() + 120, kButtonTop + 90);
    return caption;
}

QWidget* frmCadreImage::selectorPage() const
{
    return sstTabs->widget(1);
}

QString frmCadreImage::readOutText() const
{
    return txtTauxColor->Text();
}

// ---- Life cycle --------------------------------------------------------------

void frmCadreImage::Form_Load()
{
    // The window's item in its menu array is checked on load and unchecked on unload.
    setMenuCheck(m_setup.menuArray, m_setup.menuIndex, true);
    sstTabs->setCurrentIndex(0);
}

void frmCadreImage::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(m_setup.menuArray, m_setup.menuIndex, false);
    // Clearing the file name makes fileChosen false, so the read-out and the pictures' MouseMove
    // no longer treat a file as chosen.
    lblNameFile->setCaption(QString());
}

void frmCadreImage::Form_Resize()
{
    if (m_busy) {
        // A pass is running: it stops at its next row and everything is fitted
        // and computed again at the new size.
        m_restart = true;
        return;
    }
    relayoutLoop();
}

// m_busy gates cmdOpen_Click, chkNegatif_Click, cmdCopy_Click and Form_Resize; the buttons are
// disabled alongside so the state is visible.
void frmCadreImage::setBusy(bool busy)
{
    m_busy = busy;
    cmdOpen->setEnabled(!busy);
    chkNegatif->setEnabled(!busy && pictureLoaded());
}

// Lays out and recomputes until a whole round ends with no resize in between: m_restart is cleared
// at the top of each round, and a resize arriving during DoEvents or a pass sets it again and
// sends the loop round. A closing window returns at once without touching any control.
void frmCadreImage::relayoutLoop()
{
    setBusy(true);
    for (;;) {
        m_restart = false;
        layoutControls();
        // The new layout is painted before any pass.
        if (!vb::DoEvents(this))
            return;
        if (m_restart)
            continue;
        // With no picture there is nothing to compute: the blank pictures are shown and the loop
        // ends.
        if (!pictureLoaded()) {
            showBlank();
            break;
        }
        const Outcome outcome = refitAndCompute();
        if (outcome == Outcome::Closed)
            return;
        // A Restart outcome, or a resize that came in after a Done, runs the layout again at the
        // newest size.
        if (outcome == Outcome::Done && !m_restart)
            break;
    }
    setBusy(false);
}

// ---- Layout ------------------------------------------------------------------

void frmCadreImage::layoutControls()
{
    applyTitleRule(lblTitre);
    const double W = twips(width());
    const double H = twips(height());
    const QRectF title = vb::twipsGeometry(lblTitre);

    // Every picture is hidden while the layout moves; refitAndCompute or showBlank shows them
    // again, and picWorking stays visible unless the setup asks otherwise.
    picWorking->setVisible(!m_setup.hideWorkingDuringLayout);
    picNega->hide();
    for (vb::PictureBox* pic : picResults)
        pic->hide();
    picScratch->hide();

    const double tabTop = title.bottom() + 120;
    // The tab control is centred with 240 twips taken off the window width.
    vb::setTwipsGeometry(sstTabs, (W - kTabWidth - 240) / 2, tabTop, kTabWidth, kTabHeight);
    // A page of a hidden tab keeps a stale size; the pages span the control
    // less its 2-pixel frame on each side.
    const double pageWidth = twips(sstTabs->width() - 4);
    // Each copy button sits 120 twips in from the right edge of its page.
    for (vb::CommandButton* copy : cmdCopy)
        vb::setTwipsGeometry(copy, pageWidth - 120 - kCopyWidth, kButtonTop, kCopyWidth, kButtonHeight);

    const double headingHeight = vb::twipsGeometry(lblEnTete[0]).height();
    // S is the side of both square slides: half the width left after 740 twips of margins and gap,
    // or the height left after title, tabs, headings, swatch, bar, slideAllowance and 380,
    // whichever is smaller. For W = 10800, H = 7200, a 600-twip title and 435-twip headings this
    // is min(5030, 2935) = 2935.
    double S = std::min((W - 360 - 380) / 2, H - title.height() - kTabHeight - headingHeight - kSwatchHeight -
                                                 kBarHeight - m_setup.slideAllowance - 380);
    // A window too small for the slides still gets 120-twip slides, so no geometry turns negative.
    S = std::max(S, 120.0);

    const double headingTop = tabTop + kTabHeight + 120;
    // Centres both slides and their 200-twip gap: with W = 10800 and S = 2935, leftX = (10800 -
    // 5870 - 740) / 2 + 120 = 2215 and rightX = 2215 + 2935 + 200 = 5350.
    const double leftX = (W - 2 * S - 360 - 380) / 2 + 120;
    const double slideTop = headingTop + headingHeight + 50;
    const double rightX = leftX + S + 200;
    vb::setTwipsGeometry(shpDiapo[0], leftX, slideTop, S, S);
    vb::setTwipsGeometry(shpDiapo[1], rightX, slideTop, S, S);
    const double slideLefts[2] = {leftX, rightX};
    for (std::size_t i = 0; i < 2; ++i) {
        const QRectF h = vb::twipsGeometry(lblEnTete[i]);
        vb::setTwipsPosition(lblEnTete[i], slideLefts[i] + (S - h.width()) / 2, headingTop);
    }

    // Before a picture is fitted, the working and negative pictures are centred squares 1/1.2 of
    // the slide, about 2446 twips for S = 2935; refitAndCompute later sizes them to the file's
    // proportions.
    const double side = S / 1.2;
    vb::setTwipsGeometry(picWorking, leftX + (S - side) / 2, slideTop + (S - side) / 2, side, side);
    vb::setTwipsGeometry(picNega, leftX + (S - side) / 2, slideTop + (S - side) / 2, side, side);
    placeResultPictures(picWorking->size());

    // The negative switch sits under the left slide and the bar under the right one, both 120
    // twips below the slides.
    vb::setTwipsGeometry(chkNegatif, leftX + (S - kNegWidth) / 2, slideTop + S + 120, kNegWidth, kNegHeight);
    const double barTop = slideTop + S + 120;
    vb::setTwipsGeometry(pgbCalcul, rightX, barTop, S, kBarHeight);

    // The read-out spans the right slide's width, 60 twips below the bar; layoutExtras then lets
    // the subclass move its own controls.
    placeReadOut(rightX, barTop + kBarHeight, 60, rightX + S);
    layoutExtras();
}

void frmCadreImage::placeReadOut(double left, double barBottom, double gap, double right)
{
    const double swatchTop = barBottom + gap;
    const QRectF label = vb::twipsGeometry(lblSelColor);
    const double labelTop = swatchTop + (kSwatchHeight - label.height()) / 2;
    vb::setTwipsPosition(lblSelColor, left, labelTop);
    // The swatch starts 20 twips after the label's measured width, so it follows the label however
    // long its text.
    const double swatchLeft = left + label.width() + 20;
    vb::setTwipsGeometry(picSelColor, swatchLeft, swatchTop, kSwatchWidth, kSwatchHeight);
    // The 15 twips taken off is one pixel, so each diagonal ends one pixel short of the swatch's
    // far edges.
    linSelColor[0]->setTwipsLine(swatchLeft, swatchTop, swatchLeft + kSwatchWidth - 15,
                                 swatchTop + kSwatchHeight - 15);
    linSelColor[1]->setTwipsLine(swatchLeft, swatchTop + kSwatchHeight - 15, swatchLeft + kSwatchWidth - 15,
                                 swatchTop);
    // The text runs to the right edge so that the hint has room for its line.
    const double textLeft = swatchLeft + kSwatchWidth + 80;
    // For a 255-twip label the centred top is labelTop - 240; when that would come above barBottom
    // + 30, the text starts at barBottom + 30 instead.
    const double textTop = std::max(labelTop + (label.height() - kTextHeight) / 2, barBottom + 30);
    vb::setTwipsGeometry(txtTauxColor, textLeft, textTop, std::max(kTextWidth, right - textLeft),
                         kTextHeight);
    // The lines are raised at every layout so they stay painted above the swatch they cross.
    for (auto* line : linSelColor)
        line->raise();
}

// Result and scratch pictures take the given outer size and are centred in the right slide,
// matching the working picture in the left one.
void frmCadreImage::placeResultPictures(QSize outer)
{
    const QRect slide = shpDiapo[1]->geometry();
    const QPoint at(slide.left() + (slide.width() - outer.width()) / 2,
                    slide.top() + (slide.height() - outer.height()) / 2);
    for (vb::PictureBox* pic : picResults)
        pic->setGeometry(QRect(at, outer));
    picScratch->setGeometry(QRect(at, outer));
}

// Only the working picture and result picture 0 show; layoutControls left the rest hidden.
void frmCadreImage::showBlank()
{
    picWorking->show();
    if (!picResults.empty())
        picResults[0]->show();
}

// ---- Loading and passes -------------------------------------------------------

void frmCadreImage::cmdOpen_Click()
{
    // Ignored while a pass or a load runs; the button is disabled then as well.
    if (m_busy)
        return;
    const std::optional<QString> path = vb::services().fileDialog->openFile(
        this, QStringLiteral("Ouvrir"), QCoreApplication::applicationDirPath(),
        QStringLiteral("Images (*.bmp *.jpg)"));
    // The dialog lets events run, so the window may have closed meanwhile; nothing is touched in
    // that case.
    if (isUnloaded())
        return;
    if (!path) {
        loadCancelled();
        return;
    }

    // The file is read in full before anything changes, so that a file that
    // can't be used leaves the window as it was. Decoding a large photograph
    // takes a noticeable time: it runs on a worker thread while the window
    // keeps answering.
    setBusy(true);
    std::optional<CadreImage::PictureLoad> load = readPicture(*path, fullSizeRows());
    if (!load)
        return; // the window is closing
    if (!load->ok()) {
        // A resize during the read was held in m_restart, so the layout catches up before the
        // error box; relayoutLoop clears busy at its end.
        if (m_restart)
            relayoutLoop();
        else
            setBusy(false);
        if (!isUnloaded())
            loadFailed(*load);
        return;
    }

    lblNameFile->setCaption(QFileInfo(*path).fileName());
    chkNegatif->setValue(0); // disabled: recomputes nothing
    // m_source and m_pictureSize change only here, after a read that succeeded.
    m_source = std::move(load->image);
    m_pictureSize = load->fullSize;
    pgbCalcul->setValue(0);
    // A resize that came in while reading has not been laid out yet.
    const Outcome outcome = m_restart ? Outcome::Restart : refitAndCompute();
    if (outcome == Outcome::Closed)
        return;
    if (outcome == Outcome::Restart || m_restart)
        relayoutLoop();
    else
        setBusy(false);
    if (isUnloaded())
        return;
    // The tab switch comes last, after the passes, so the chosen page shows with the results
    // ready.
    sstTabs->setCurrentIndex(m_setup.tabAfterLoad);
}

std::optional<CadreImage::PictureLoad>
frmCadreImage::readPicture(const QString& path, const std::shared_ptr<CadreImage::FullSizeRows>& rows)
{
    // The worker shares `rows` and the stop flag with the window. A window
    // that closes, or a program that ends, while the file is read sets the
    // flag: the decoder stops within a row, so waiting for it costs no more.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // The lambda copies the path and both shared pointers, so the worker's data lives as long as
    // it runs.
    auto reading = std::async(std::launch::async, [path, rows, stop] {
        return CadreImage::loadPicture(path, CadreImage::LoadLimits{}, rows.get(), stop.get());
    });
    // Pending events run while the file is read, and once more after, so that
    // the progress bar shows the rows read to the end.
    for (;;) {
        const bool read = reading.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        // The bar follows the decoder only when a FullSizeRows was supplied and its row count is
        // known; done is clamped to 1 .. rows so it always fits the bar's range.
        if (rows && rows->rows > 0) {
            pgbCalcul->setMax(rows->rows);
            pgbCalcul->setMin(1);
            pgbCalcul->showProgress(
                std::clamp(rows->done.load(std::memory_order_relaxed), 1, int(rows->rows)));
        }
        // A closing window sets the stop flag and waits for the worker, so no thread is still
        // reading into rows once this returns.
        if (!vb::DoEvents(this)) {
            stop->store(true, std::memory_order_relaxed);
            reading.wait();
            return std::nullopt;
        }
        if (read)
            break;
        // Waits at most 10 ms, returning early when the read ends, before the next round of
        // events.
        reading.wait_for(std::chrono::milliseconds(10));
    }
    return reading.get();
}

void frmCadreImage::loadFailed(const CadreImage::PictureLoad& load)
{
    vb::MsgBox(this, CadreImage::loadErrorText(load.errorNumber, load.description, m_setup.formName),
               vb::vbOKOnly | vb::vbCritical, QStringLiteral("Erreur d'exécution"));
}

frmCadreImage::Outcome frmCadreImage::refitAndCompute()
{
    // Clears the resize that led here, so only one arriving during this call makes it return
    // Restart.
    m_restart = false;
    // Fitting: the source's size in twips (it is borderless) into the left slide.
    const QRect slide = shpDiapo[0]->geometry();
    // The file's own proportions, not those of the copy kept of it.
    const QSizeF fit =
        CadreImage::AjusteImageDiapo(twips(slide.width()), twips(slide.height()),
                                     twips(m_pictureSize.width()), twips(m_pictureSize.height()));
    // Each side is at least 5 pixels so a very thin picture still has a drawing area.
    const QSize outer(std::max(vb::twipsToPx(fit.width()), 5), std::max(vb::twipsToPx(fit.height()), 5));
    picWorking->setGeometry(QRect(QPoint(slide.left() + (slide.width() - outer.width()) / 2,
                                         slide.top() + (slide.height() - outer.height()) / 2),
                                  outer));
    picNega->setGeometry(picWorking->geometry());

    // The whole source stretched over the working picture's drawing area.
    const QSize inner(picWorking->pixelsWide(), picWorking->pixelsHigh());
    // m_working is rebuilt from the full-size source at every refit, never from the previous
    // working copy.
    m_working = CadreImage::stretchPicture(m_source, inner);
    picWorking->setPicture(m_working);

    // Old results are cleared before the passes so no picture of the previous size stays shown.
    for (vb::PictureBox* pic : picResults)
        pic->setPicture(QImage());
    picScratch->setPicture(QImage());
    placeResultPictures(outer);

    // A stopped pass yields Closed when the window is unloading and Restart otherwise;
    // relayoutLoop and cmdOpen_Click act on the difference.
    const auto stopped = [this] { return isUnloaded() ? Outcome::Closed : Outcome::Restart; };
    if (!negativePass())
        return stopped();
    pgbCalcul->setValue(0);
    if (!resultPasses())
        return stopped();
    display();
    return Outcome::Done;
}

// The pass writes into m_negativeBuffer and only a completed pass swaps it into m_negative, so a
// stopped pass leaves the last negative in place and the old negative becomes the next pass's
// buffer.
bool frmCadreImage::negativePass()
{
    if (!runPass(m_working.height(), [&](const CadreImage::RowProgress& onRow) {
            return CadreImage::CalculNegatif(m_working, m_negativeBuffer, onRow);
        }))
        return false;
    std::swap(m_negative, m_negativeBuffer);
    picScratch->setPicture(m_negative);
    picNega->setPicture(m_negative);
    return true;
}

bool frmCadreImage::runPass(int rows, const std::function<bool(const CadreImage::RowProgress&)>& pass)
{
    // The bar runs from 0 to rows - 1, the last row index; a picture of 0 or 1 rows still gets a
    // maximum of 1.
    pgbCalcul->setMax(std::max(rows - 1, 1));
    pgbCalcul->setMin(0);
    // Running events costs far more than a row of a small picture, and more
    // than a whole pass of a slide-sized one: they run once the yield interval
    // has passed since the pass began or since they last ran. A resize or the
    // window closing stops the pass at its next run of events.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    return pass([this, &sinceEvents](int y) {
        // With the default 15 ms, rows return at once until at least 15 ms have passed, only
        // reporting whether a resize came in; an interval of 0 runs events at every row.
        if (s_yieldInterval > 0 && !sinceEvents.hasExpired(s_yieldInterval - 1))
            return !m_restart;
        // The bar is painted only while events run, so it moves just before.
        pgbCalcul->showProgress(y);
        const bool goOn = vb::DoEvents(this) && !m_restart;
        // The timer restarts after events, so their own time does not count toward the next
        // interval.
        sinceEvents.start();
        return goOn;
    });
}

void frmCadreImage::chkNegatif_Click()
{
    // The negative is already computed, so only the result passes run again.
    if (!chkNegatif->isEnabled() || m_busy || !pictureLoaded())
        return;
    setBusy(true);
    // A stopped pass means either the window closed, where nothing is touched, or a resize, which
    // relayoutLoop answers by redoing the layout and every pass.
    if (!resultPasses()) {
        if (isUnloaded())
            return;
        relayoutLoop();
        return;
    }
    display();
    setBusy(false);
    // A resize that arrived during display is caught up here.
    if (m_restart)
        relayoutLoop();
}

// ---- Read-out and copies ------------------------------------------------------

void frmCadreImage::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler runs first; the hint is then restored whenever the mouse moves over the
    // window itself rather than a picture.
    vb::LessonForm::mouseMoveEvent(event);
    Form_MouseMove();
}

void frmCadreImage::Form_MouseMove()
{
    // Windows whose setup clears hintState keep whatever the read-out last showed.
    if (!m_setup.hintState)
        return;
    for (auto* line : linSelColor)
        line->show();
    picSelColor->setBackColor(vb::vbWhite);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(txtTauxColor->qtEditor())) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, Qt::red);
        edit->setPalette(palette);
    }
    // Red text with the crossed white swatch marks the hint, as opposed to the black text of a
    // colour read.
    txtTauxColor->setText(fileChosen() ? m_setup.hintChosen : kNoFile);
}

void frmCadreImage::AfficheTauxCouleur(vb::PictureBox* picture, bool needsFile, double x, double y)
{
    if (needsFile && !fileChosen())
        return;
    const vb::Color c = picture->Point(x, y);
    if (c == -1)
        return; // on the border, outside the drawing
    // A colour was read: the crossing lines go and the text turns black until the mouse next moves
    // over the window.
    for (auto* line : linSelColor)
        line->hide();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(txtTauxColor->qtEditor())) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, Qt::black);
        edit->setPalette(palette);
    }
    // A text box breaks lines at "\n".
    txtTauxColor->setText(
        CadreImage::TauxCouleurText(c).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The swatch takes the read colour itself.
    picSelColor->setBackColor(c);
}

void frmCadreImage::cmdCopy_Click(int index)
{
    // Ignored while busy or when the setup has no copy buttons.
    if (m_busy || !m_setup.copyButtons)
        return;
    // copySource picks the picture; nullptr copies m_copyBuffer again, and with nothing copied yet
    // a white image the size of the working picture, at least 1 by 1, is copied.
    if (vb::PictureBox* pic = copySource(index)) {
        m_copyBuffer = pic->Image();
    } else if (m_copyBuffer.isNull()) {
        m_copyBuffer = QImage(std::max(picWorking->pixelsWide(), 1), std::max(picWorking->pixelsHigh(), 1),
                              QImage::Format_RGB32);
        m_copyBuffer.fill(Qt::white);
    }
    vb::ClipboardService& clipboard = *vb::services().clipboard;
    clipboard.clear();
    clipboard.setImage(m_copyBuffer);
}
