#pragma once
// Where the game's own files are when neither an option nor ZERLINQ_ASSETS names them.
#include <string>

namespace zq {

// Installed, the files stand beside the program: <prefix>/share/zerlinq for <prefix>/bin/zerlinq, so that an
// installed game runs from any folder and from any prefix it was copied to. Otherwise (a program run from its build
// folder) they are the assets folder of the source tree it was built from.
std::string defaultAssetFolder();

// The program of that name in the running program's own folder (where the install rules put the programs side by
// side, as the build does); empty when there is none.
std::string programBeside(const std::string& name);

} // namespace zq
