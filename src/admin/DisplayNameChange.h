// Changing the name shown in the window headers: asked for in an input box,
// stored enciphered as the parameter COMPANY, then the parameters read anew.
#pragma once

namespace startup {
struct AppContext;
}

namespace admin {

// Asks for the new name and stores it as typed. Returns false, having changed
// nothing, when the answer is empty (cancelled included); true otherwise, the
// run state then holding whatever DisplayName the reload read. A failed
// connection or statement is not reported and leaves the row as it was.
bool ChangeDisplayName(startup::AppContext& ctx);

} // namespace admin
