#pragma once

namespace tav {

// Qt's own texts that a user meets (standard buttons, the edit fields' context menu, the file, folder,
// font, colour and print dialogs) in Bokmål, whatever the desktop's locale: the whole program speaks
// Norwegian, and Qt ships no Bokmål of its own. Needs the application object; false when the built-in
// translation could not be loaded.
bool installQtTranslation();

} // namespace tav
