#pragma once

// The lesson items of the menu bar: which window each item of each menu array
// opens, with the window's caption and title.

#include <QString>

#include <vector>

namespace app {

struct LessonItem {
    QString menuArray;   // "Mnu_Spectre"
    int index = 0;       // index in the array
    QString itemCaption; // "-" for a separator
    QString formName;    // empty for a separator
    QString windowCaption;
    QString title; // the window's title label
    bool isSeparator() const { return formName.isEmpty(); }
};

struct MenuArray {
    QString barName;    // "Mnu_Spectres"
    QString barCaption; // "Spectre de lumière"
    QString arrayName;  // "Mnu_Spectre"
    std::vector<LessonItem> items;
};

// The six menu arrays, in menu-bar order.
const std::vector<MenuArray>& lessonMenus();

// The item that opens `formName`, or nullptr.
const LessonItem* lessonItemOfForm(const QString& formName);

} // namespace app
