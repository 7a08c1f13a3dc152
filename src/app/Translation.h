#pragma once

// The program speaks French whatever the desktop's language: Qt's own texts
// (file dialogs, standard buttons, context menus) are put in French too.

namespace app {

// Installs Qt's French translation in the running application. False when the
// translation files are not installed (Qt's texts then stay in English).
bool installQtFrench();

} // namespace app
