#pragma once
// The start scene and the plain scenes it leads to before their own content exists.
#include "shell/start/SceneType.h"

namespace zq {

// The start scene: the logo, the progress of the table downloads, a status line, the version, and the retry,
// update and retry-login buttons; an OK dialog for the failures it reports.
void buildSplashScene();
// The older start scene: connects, brings the tables it knows up to date, then goes on to the login scene.
void buildVersionCheckScene();
// The silent login of the older login road ("LoginImplicit"): the logo, a status line, the version, and the
// retry-login and new-account buttons.
void buildImplicitLoginScene();

} // namespace zq
