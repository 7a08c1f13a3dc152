#pragma once

// The help engine of the program: opens compiled help files in help windows of
// its own (contents, index and search beside the topic), shows text pop-ups and
// closes every help window on request.

#include "platform/services/Services.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace vb {

class HelpViewer;
class OpenHelpWindows;

class ChmHelpEngine final : public HelpEngineService {
public:
    ChmHelpEngine();
    ~ChmHelpEngine() override;
    quintptr HtmlHelp(QWidget* caller, const QString& file, unsigned command, const HelpData& data) override;
    // The help windows and pop-ups open now.
    QList<QWidget*> windows() const;

private:
    HelpViewer* viewerFor(const QString& path, QWidget* caller);
    quintptr popup(const QString& file, const HelpData& data);
    void closeAll();

    std::unique_ptr<OpenHelpWindows> m_windows;
};

// The parts of a pop-up's font text "face, size, charset, styles".
struct PopupFont {
    QString face = QStringLiteral("Arial");
    int points = 10;
    bool bold = false, italic = false, underline = false;
};
PopupFont parsePopupFont(const QString& text);

// The topic numbered `id` of a pop-up text file (".topic N" lines open each
// topic); empty when there is none.
QString popupTopicText(const QString& file, quint32 id);

} // namespace vb
