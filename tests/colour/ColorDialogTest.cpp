#include "colour/Customize_Color_CommonDialog.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Customize_Color_CommonDialog::ChooseColor;
using Customize_Color_CommonDialog::CustomGreys;

constexpr vb::Color grey(int level)
{
    return level + 256 * level + 65536 * level;
}

TEST(ColorDialog, CustomColoursAreSixteenGreys)
{
    const auto greys = CustomGreys();
    EXPECT_EQ(greys.front(), grey(15));
    EXPECT_EQ(greys.back(), grey(240));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(greys[static_cast<std::size_t>(k)], grey(15 * (k + 1)));
}

TEST(ColorDialog, OpensOnTheCurrentColourWithFreshGreysAndReturnsTheChoice)
{
    test_support::installFakeServices();
    auto* dialog = test_support::fakes().colorDialog;
    std::array<vb::Color, 16> custom{};
    custom.fill(0x00123456); // colours the user added at the last opening

    dialog->answers.push_back(0x0000FF00);
    EXPECT_EQ(ChooseColor(*vb::services().colorDialog, nullptr, 0x00336699, custom),
              std::optional<vb::Color>(0x0000FF00));
    ASSERT_EQ(dialog->initials.size(), 1u);
    EXPECT_EQ(dialog->initials[0], 0x00336699);
    EXPECT_EQ(dialog->lastCustom, CustomGreys());

    // Cancelling gives nothing; the greys are back again whatever was added.
    custom[3] = 0x000000FF;
    EXPECT_EQ(ChooseColor(*vb::services().colorDialog, nullptr, 0x0000FF00, custom), std::nullopt);
    EXPECT_EQ(dialog->lastCustom, CustomGreys());
    EXPECT_EQ(dialog->initials.back(), 0x0000FF00);
}

// What the user saw of the real dialog while it was open.
struct Seen {
    bool opened = false;
    QString title;
    QPoint position;
    QSize size;
    QColor colour;
    QStringList enabledButtons, disabledButtons;
    std::array<QColor, 16> custom;
};

// Runs `act` on the real dialog once it is open and modal, records what it
// shows, and makes sure the dialog is closed in the end whatever `act` did.
// Waiting stops with `context`, so no check outlives its test.
void whileDialogOpen(QObject* context, Seen& seen, std::function<void(QColorDialog&)> act,
                     int triesLeft = 500)
{
    QTimer::singleShot(10, context, [context, &seen, act = std::move(act), triesLeft]() mutable {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (triesLeft > 0)
                whileDialogOpen(context, seen, std::move(act), triesLeft - 1);
            return;
        }
        seen.opened = true;
        seen.title = dialog->windowTitle();
        seen.position = dialog->frameGeometry().topLeft();
        seen.size = dialog->frameGeometry().size();
        seen.colour = dialog->currentColor();
        for (const QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->isVisible())
                (b->isEnabled() ? seen.enabledButtons : seen.disabledButtons) << b->text();
        }
        for (int k = 0; k < 16; ++k)
            seen.custom[static_cast<std::size_t>(k)] = QColorDialog::customColor(k);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

void click(QColorDialog& dialog, const QString& caption)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == caption) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

class RealColorDialog : public testing::Test {
protected:
    // The program's road (ChooseColor through services()) with the real
    // dialog in place of the fake for the test's duration.
    void SetUp() override { std::swap(vb::services().colorDialog, m_real.colorDialog); }
    void TearDown() override { std::swap(vb::services().colorDialog, m_real.colorDialog); }
    vb::Services m_real = vb::makeQtServices();
    QObject m_context;
};

TEST_F(RealColorDialog, OpensCentredInFrenchOnTheCurrentColourAndReturnsTheChoice)
{
    QWidget owner;
    owner.setGeometry(37, 211, 300, 200); // far from the centre: the dialog ignores it
    owner.show();
    std::array<vb::Color, 16> custom{};

    Seen seen;
    whileDialogOpen(&m_context, seen, [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(10, 20, 30));
        click(dialog, QString::fromUtf8("Ajouter aux couleurs personnalisées"));
        click(dialog, "Appliquer");
    });
    const std::optional<vb::Color> chosen =
        ChooseColor(*vb::services().colorDialog, &owner, 0x00336699, custom);

    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Vespal v.3.6 - Choix de la couleur");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(seen.position,
              QPoint((screen.width() - seen.size.width()) / 2, (screen.height() - seen.size.height()) / 2));
    EXPECT_EQ(seen.colour, QColor(0x99, 0x66, 0x33));
    EXPECT_TRUE(seen.enabledButtons.contains("Appliquer"));
    EXPECT_TRUE(seen.enabledButtons.contains("Annuler"));
    EXPECT_TRUE(seen.enabledButtons.contains(QString::fromUtf8("Ajouter aux couleurs personnalisées")));
    EXPECT_TRUE(seen.disabledButtons.contains(QString::fromUtf8("Définir les couleurs personnalisées >>")));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(seen.custom[static_cast<std::size_t>(k)], QColor(15 * (k + 1), 15 * (k + 1), 15 * (k + 1)));

    EXPECT_EQ(chosen, std::optional<vb::Color>(10 + 256 * 20 + 65536 * 30));
    // The colour the user added comes back in the caller's array...
    EXPECT_NE(std::find(custom.begin(), custom.end(), 10 + 256 * 20 + 65536 * 30), custom.end());

    // ...and is gone at the next opening, which the user cancels.
    Seen again;
    whileDialogOpen(&m_context, again, [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(200, 0, 0));
        click(dialog, "Annuler");
    });
    EXPECT_EQ(ChooseColor(*vb::services().colorDialog, &owner, 0x000000FF, custom), std::nullopt);
    ASSERT_TRUE(again.opened);
    EXPECT_EQ(again.colour, QColor(255, 0, 0));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(again.custom[static_cast<std::size_t>(k)],
                  QColor(15 * (k + 1), 15 * (k + 1), 15 * (k + 1)));
}

} // namespace
