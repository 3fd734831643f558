#pragma once
// Where the game's own files are when neither an option nor ZERLINQ_ASSETS names them.
#include <string>

namespace zq {

// Installed, the files stand beside the program: <prefix>/share/zerlinq for <prefix>/bin/zerlinq, so that an
// installed game runs from any folder and from any prefix it was copied to. Otherwise (a program run from its build
// folder) they are the assets folder of the source tree it was built from.
std::string defaultAssetFolder();

} // namespace zq
