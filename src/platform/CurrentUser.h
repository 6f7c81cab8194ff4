// The login name of the signed-on user, asked of the system once and then
// kept in the run state for the life of the process.
#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

namespace storage {
struct RunState;
}

namespace platform {

// The cached name in state.CurrentUser; on the first call, the system's
// answer, stored there. Never empty.
QString CurrentUserName(storage::RunState& state);

// As above, with askSystem standing in for the system lookup (it is called at
// most once per run state, and only while CurrentUser is empty).
QString CurrentUserName(storage::RunState& state, const std::function<QString()>& askSystem);

// The login name of the effective user of this process, as the system spells it.
QString SystemUserName();

// The login name of uid; the uid in decimal when the system knows no name for it.
QString UserNameOfUid(uid_t uid);

} // namespace platform
