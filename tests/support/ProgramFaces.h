#pragma once

// The interface faces and the default font that the program sets up at its
// start, for as long as the object lives; the application's font is put back
// afterwards. The lessons' layouts were made for the metrics of those faces.
// (Header only: for the tests that link the program's frame.)

#include "app/StartUp.h"

#include <QApplication>
#include <QFont>

namespace test_support {

class ProgramFaces {
public:
    ProgramFaces() : m_font(QApplication::font()) { app::useProgramFaces(); }
    ~ProgramFaces() { QApplication::setFont(m_font); }
    ProgramFaces(const ProgramFaces&) = delete;
    ProgramFaces& operator=(const ProgramFaces&) = delete;

private:
    QFont m_font;
};

} // namespace test_support
