// What every window is given: the run state, the prompts facade, the shell
// opener and the way to the other windows.
#pragma once

namespace storage {
struct RunState;
}
namespace platform {
class Prompts;
class Shell;
} // namespace platform

namespace startup {

class AppWindows;

struct AppContext {
    storage::RunState& state;
    platform::Prompts& prompts;
    platform::Shell& shell;
    AppWindows& windows;
};

} // namespace startup
