#pragma once

// The frame shared by the picture windows: a hidden full-size copy of the
// opened file, a reduced working copy fitted into the left slide, its negative,
// result pictures of the same size in the right slide, a negative switch, a
// progress bar for the pixel passes, a colour read-out under the mouse, two
// copy buttons and a layout that squares the slides at every resize.
//
// A window built on it names its texts in a FrameSetup, puts its selector on
// tab 1 (selectorPage()) and supplies its result passes, its display rule and
// the picture each copy button copies; it may replace the negative pass and
// the error box of a failed load.
//
// The file is decoded on a worker thread and passes run row by row, letting
// pending events run meanwhile, so the window stays responsive on a large
// photograph. While a pass runs the load button and
// the negative switch are disabled; a resize stops the pass and starts the
// fitting and the passes again at the new size; closing the window stops it
// and nothing is touched afterwards.

#include "lessons/images/CadreImage.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/forms/LessonForm.h"

#include <QImage>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTabWidget;

struct FrameSetup {
    QString formName;                                // "frmDecompo"
    QString caption;                                 // window caption
    QString title;                                   // lblTitre
    QString tabZero;                                 // "Image à charger"
    QString tabOne;                                  // the selector's tab
    QString hintChosen;                              // read-out hint once a file has been chosen
    QString menuArray = QStringLiteral("Mnu_Compo"); // the menu array of the window's item
    int menuIndex = 0;                               // item of the menu array
    int resultCount = 7;                             // result pictures, the scratch picture excluded
    bool hideWorkingDuringLayout = false;      // the left slide stays empty until the display shows a picture
    vb::Color blankResultColour = vb::vbWhite; // blank result picture 0 before any file
    bool copyButtons = true;                   // false: the window has no copy buttons
    bool hintState = true;                     // false: the read-out has no hint over the window
    double slideAllowance = 960;               // twips taken from the height besides the controls
    int tabAfterLoad = 1;                      // the tab shown once a picture is loaded
};

class frmCadreImage : public vb::LessonForm {
public:
    explicit frmCadreImage(const FrameSetup& setup);
    ~frmCadreImage() override;

    // ---- Controls (public so that tests act on them as a user would) ----------
    vb::Label* lblTitre = nullptr;
    QTabWidget* sstTabs = nullptr;
    vb::CommandButton* cmdOpen = nullptr;
    vb::Label* lblNameFile = nullptr;
    std::array<vb::CommandButton*, 2> cmdCopy{};
    vb::CheckBox* chkNegatif = nullptr;
    vb::ProgressBar* pgbCalcul = nullptr;
    std::array<vb::Shape*, 2> shpDiapo{};
    std::array<vb::Label*, 2> lblEnTete{};
    vb::Label* lblSelColor = nullptr;
    vb::PictureBox* picSelColor = nullptr;
    std::array<vb::LineControl*, 2> linSelColor{};
    vb::TextBox* txtTauxColor = nullptr;

    // Roles: working picture, negative picture, result pictures, scratch picture.
    vb::PictureBox* picWorking = nullptr;
    vb::PictureBox* picNega = nullptr;
    std::vector<vb::PictureBox*> picResults;
    vb::PictureBox* picScratch = nullptr;

    // The opened file at full size (the hidden source picture); null when no
    // picture is loaded.
    const QImage& sourcePicture() const { return m_source; }
    // The opened file's own size in pixels (upright), however it is kept.
    QSize pictureSize() const { return m_pictureSize; }
    bool pictureLoaded() const { return !m_source.isNull(); }
    bool fileChosen() const { return !lblNameFile->Caption().isEmpty(); }
    bool negativeOn() const { return chkNegatif->Value() != 0; }
    bool passRunning() const { return m_busy; }
    // The read-out text as shown.
    QString readOutText() const;

    // Handlers.
    void cmdOpen_Click();
    void chkNegatif_Click();
    void cmdCopy_Click(int index);
    void Form_MouseMove();
    void AfficheTauxCouleur(vb::PictureBox* picture, bool needsFile, double x, double y);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The tab page that holds the window's selector, and the left edge (pixels)
    // where the copy button of that page starts.
    QWidget* selectorPage() const;

    // Working picture and its negative as the passes read them.
    const QImage& workingImage() const { return m_working; }
    const QImage& negativeImage() const { return m_negative; }
    // The picture the result passes start from: the negative while the switch is on.
    const QImage& resultSource() const { return negativeOn() ? m_negative : m_working; }

    // Adds the caption "Nom du fichier :" before the file label on tab 0 (the
    // file label moves after it) and returns it.
    vb::Label* addFileCaption();

    // Runs a pass with the progress bar set to its rows and events let run
    // between rows each time the yield interval has passed (a pass shorter
    // than it runs none). False when the pass was stopped (resize or closing).
    bool runPass(int rows, const std::function<bool(const CadreImage::RowProgress&)>& pass);

    // The window's own part.
    // The negative pass; the frame's draws the negative of the working picture
    // into the scratch picture and gives it to the negative picture.
    virtual bool negativePass();
    // A file that could not be used: the error box.
    virtual void loadFailed(const CadreImage::PictureLoad& load);
    virtual bool resultPasses() = 0; // false when stopped
    virtual void display() = 0;
    virtual vb::PictureBox* copySource(int index) = 0; // nullptr: copy the buffer again
    // Runs after the frame's layout, to move what the window places otherwise.
    virtual void layoutExtras() {}
    // What sees every row of the next file read at full size (null: nothing);
    // while it is read, the progress bar follows its rows.
    virtual std::shared_ptr<CadreImage::FullSizeRows> fullSizeRows() { return {}; }
    // The read-out row under the progress bar whose bottom is `barBottom`:
    // the label from `left`, the swatch `gap` twips below the bar and the text
    // beside it, reaching `right` (all twips). The text, taller than the
    // swatch, is centred on the label but kept clear of the bar.
    void placeReadOut(double left, double barBottom, double gap, double right);
    // The open dialog was cancelled.
    virtual void loadCancelled() {}
    // With no picture loaded: the blank working picture and result picture 0.
    virtual void showBlank();

public:
    // Milliseconds of computing between two event runs of a pass (0: every row).
    static void setPassYieldInterval(int ms) { s_yieldInterval = ms; }

private:
    enum class Outcome { Done, Restart, Closed };

    void buildControls();
    void layoutControls();
    // Fitting, negative pass, result passes and display at the current layout.
    Outcome refitAndCompute();
    // The layout and, with a picture loaded, the computation, again until no
    // resize came in meanwhile.
    void relayoutLoop();
    // Reads the file on a worker thread, letting events run meanwhile; nullopt
    // when the window began closing.
    std::optional<CadreImage::PictureLoad> readPicture(const QString& path,
                                                       const std::shared_ptr<CadreImage::FullSizeRows>& rows);
    void setBusy(bool busy);
    void placeResultPictures(QSize outer);

    FrameSetup m_setup;
    QImage m_source;
    QSize m_pictureSize;
    QImage m_working;
    QImage m_negative;
    QImage m_negativeBuffer; // the previous negative, reused by the next pass
    QImage m_copyBuffer;
    bool m_busy = false;
    bool m_restart = false;
    static inline int s_yieldInterval = 15;
};
