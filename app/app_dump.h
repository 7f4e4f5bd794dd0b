// The app flow's part of the state dump: the screen, the language and the pop-up.
#pragma once

namespace tv {
class StateDump;
}

namespace tarvik {

class Menu;

// The fields go with the menu that owns them.
void addAppDumpFields(tv::StateDump& dump, Menu& menu);

}  // namespace tarvik
