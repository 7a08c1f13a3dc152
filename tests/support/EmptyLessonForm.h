#pragma once

// A stand-in lesson window for a menu item: its caption, its title and an
// empty frame, keeping every rule a lesson window keeps with the menu (check
// mark on load and unload, nothing laid out while the main window is
// minimised). Tests of the frame use it where they need a window per item
// without building the lessons themselves.

#include "app/LessonCatalogue.h"
#include "platform/forms/LessonForm.h"

namespace vb {
class Frame;
class Label;
} // namespace vb

namespace test_support {

class EmptyLessonForm : public vb::LessonForm {
    Q_OBJECT
public:
    explicit EmptyLessonForm(const app::LessonItem& item);

    vb::Label* lblTitre = nullptr;
    vb::Frame* fraCadre = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    app::LessonItem m_item;
};

// Registers an empty lesson window under every form name of the menus that no
// lesson has registered.
void registerEmptyLessons();

} // namespace test_support
