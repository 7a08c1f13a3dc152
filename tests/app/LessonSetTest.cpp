// The lesson set alone, without a window: which lesson comes to the front and
// in what shape each lesson is after the user's actions.

#include "app/LessonSet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::LessonSet;
using Shape = LessonSet::Shape;

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");

// The lessons open in the order A, B, C, so C is the one visited last, and each case below starts
// from that order.
LessonSet threeOpen()
{
    LessonSet set;
    for (const QString& lesson : {A, B, C})
        set.open(lesson);
    return set;
}

} // namespace

TEST(LessonSet, ActionsBringTheLessonTheRuleNamesToTheFront)
{
    // For each case, front is the lesson expected in front after act and maximised is the state of
    // the whole set. icons lists the lessons expected as icons; every other lesson must take the
    // set's shape.
    const struct {
        const char* name;
        std::function<void(LessonSet&)> act;
        QString front;
        bool maximised;
        QStringList icons;
    } cases[] = {
        {"opened last in front, maximised", [](LessonSet&) {}, C, true, {}},
        {"next after the last is the first", [](LessonSet& s) { s.next(); }, A, true, {}},
        {"previous goes back in the opening order",
         [](LessonSet& s) {
             s.previous();
             s.previous();
         },
         A,
         true,
         {}},
        {"previous before the first is the last",
         [](LessonSet& s) {
             // Trace: next wraps from C to A, the first previous goes back to C, and the second
             // reaches B.
             s.next();
             s.previous();
             s.previous();
         },
         B,
         true,
         {}},
        {"an icon reached by next is shown",
         [](LessonSet& s) {
             s.minimise(C); // B comes to the front
             s.next();
         },
         C,
         true,
         {}},
        {"minimising the front brings the last visited shown lesson",
         [](LessonSet& s) {
             s.previous(); // B
             s.next();     // C
             s.minimise(C);
         },
         B,
         true,
         {C}},
        {"a lone icon stays in front",
         [](LessonSet& s) {
             s.close(A);
             s.close(B);
             s.minimise(C);
         },
         C,
         true,
         {C}},
        {"closing the front with only icons left brings the last visited icon",
         [](LessonSet& s) {
             // Expected trace: minimising B, which is not in front, leaves C in front. Minimising
             // C brings A, the only lesson still shown. Closing A then leaves only the icons B and
             // C, and C was visited after B.
             s.minimise(B);
             s.minimise(C);
             s.close(A);
         },
         C,
         true,
         {B, C}},
        {"restoring an icon keeps the set maximised",
         [](LessonSet& s) {
             s.minimise(C);
             s.restoreIcon(C);
         },
         C,
         true,
         {}},
        {"restoring a maximised lesson restores the set, an icon comes back restored",
         [](LessonSet& s) {
             // Minimising C brings B forward. Restoring B takes the set out of the maximised
             // state, so C comes back from its icon restored.
             s.minimise(C);
             s.restore(B);
             s.restoreIcon(C);
         },
         C,
         false,
         {}},
        {"maximising an icon maximises the set",
         [](LessonSet& s) {
             s.restore(C);
             s.minimise(C);
             s.maximise(C);
         },
         C,
         true,
         {}},
        {"a lesson opened maximises the set",
         [](LessonSet& s) {
             s.restore(C);
             s.close(C);
             s.open(C);
         },
         C,
         true,
         {}},
        {"a click brings an icon forward as an icon",
         [](LessonSet& s) {
             s.minimise(C);
             s.bringToFront(C);
         },
         C,
         true,
         {C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case keeps one case's actions from reaching the next.
        LessonSet set = threeOpen();
        c.act(set);
        EXPECT_EQ(set.front(), c.front);
        EXPECT_EQ(set.maximised(), c.maximised);
        for (const QString& lesson : set.lessons()) {
            // Example: in the case where C is minimised and then restored, icons is empty and
            // maximised is true, so A, B and C must all be Maximised.
            const Shape expected =
                c.icons.contains(lesson) ? Shape::Icon : (c.maximised ? Shape::Maximised : Shape::Restored);
            EXPECT_EQ(set.shape(lesson), expected) << qPrintable(lesson);
        }
    }
}
