// The first start of a new installation: the administrator is led to set a
// password and then to the administration window to add the first systems.
#pragma once

namespace startup {

struct AppContext;

// Runs once per installation, while QuitFlag is exactly "NO": two
// information boxes, the password change and the administrator login, each
// step's failure ignored. The launcher's list load calls it as its last step.
void FirstRunSequence(AppContext& ctx);

} // namespace startup
