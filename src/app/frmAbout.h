#pragma once

// The About box: the program's icon, title, version, what it teaches, a credit
// line, a legal notice and an OK button. Shown modally from the "Aide" menu.

#include "platform/forms/FrmFlottante.h"

#include <QDialog>

class QLabel;

namespace vb {
class CommandButton;
class Label;
class LineControl;
} // namespace vb

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    vb::Label* lblTitle = nullptr;
    vb::Label* lblVersion = nullptr;
    vb::Label* lblDescription = nullptr;
    vb::Label* Label2 = nullptr;
    vb::LineControl* Line1[2] = {nullptr, nullptr};
    vb::Label* lblDisclaimer = nullptr;
    vb::CommandButton* cmdOK = nullptr;

    const FrmFlottante& flottante() const { return m_flottante; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();

    FrmFlottante m_flottante;
    bool m_centred = false;
};
