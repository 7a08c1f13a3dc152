#pragma once

// The program's resources looked up by number: pictures, strings and mouse
// pointers. Nothing is stored as a binary blob: each resource is made by code
// that a lesson registers at start-up, and a picture is made once, on its first
// use. A number nobody registered gives an empty result.

#include <QCursor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace vb {

QImage LoadResPicture(int id);
QString LoadResString(int id);
// The default arrow for a number nobody registered.
QCursor LoadResCursor(int id);

bool hasResourcePicture(int id);
bool hasResourceString(int id);
bool hasResourceCursor(int id);

// Registering a number again replaces the earlier resource.
void registerResourcePicture(int id, std::function<QImage()> make);
void registerResourceString(int id, QString text);
void registerResourceCursor(int id, std::function<QCursor()> make);

// Forgets every registered picture, string and pointer, and the faces and
// face names registerPlatformFonts set up, as a fresh process has none: tests
// start from it and register what they need.
void resetResources();

// The folder where fonts-wine installs its faces.
QString wineFontFolder();

// Makes the classic interface faces resolve: registers the faces of
// `folder` that give "Tahoma" (regular and bold), "Small Fonts" and "Marlett",
// and maps the names that no installed face carries to a near installed
// family ("MS Sans Serif" to "Tahoma" or a sans face, "Arial" to "Liberation
// Sans", ...). Wine's "MS Sans Serif" is left out on purpose: it holds bitmaps
// of a few sizes of which Qt loads one, while the program also uses the face at
// 12 to 18 points. Safe to call more than once; needs the application object.
// Returns the families registered from files by this call.
QStringList registerPlatformFonts(const QString& folder = wineFontFolder());

} // namespace vb
