#pragma once

// The lesson window of a menu item whose lesson is not built yet: its caption,
// its title and an empty frame, keeping every rule a lesson window keeps with
// the menu (check mark on load and unload, nothing laid out while the main
// window is minimised).

#include "app/LessonCatalogue.h"
#include "platform/forms/LessonForm.h"

namespace vb {
class Frame;
class Label;
} // namespace vb

namespace app {

class EmptyLessonForm : public vb::LessonForm {
    Q_OBJECT
public:
    explicit EmptyLessonForm(const LessonItem& item);

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    LessonItem m_item;
};

} // namespace app
