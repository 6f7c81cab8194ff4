// CurrentUserName and the system lookup behind it (the password database).
#include "platform/CurrentUser.h"

#include "storage/RunState.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

QString CurrentUserName(storage::RunState& state) {
    return CurrentUserName(state, &SystemUserName);
}

QString CurrentUserName(storage::RunState& state, const std::function<QString()>& askSystem) {
    if (state.CurrentUser.isEmpty())
        state.CurrentUser = askSystem();
    return state.CurrentUser;
}

QString SystemUserName() {
    return UserNameOfUid(geteuid());
}

QString UserNameOfUid(uid_t uid) {
    // The name is taken whole, however long: there is no fixed-size buffer
    // here, and a shortened name would match no row of the user tables.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc == 0 && found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0')
            return QString::fromLocal8Bit(found->pw_name);
        break;
    }
    // Callers need a non-empty name: an account without a name is known by its number.
    return QString::number(uid);
}

} // namespace platform
