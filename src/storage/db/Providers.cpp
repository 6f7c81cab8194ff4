// The provider registry: a table of the built-in providers, looked up by the
// connection string's Provider value.
#include "storage/db/Providers.h"

#include "storage/db/Error.h"
#include "storage/db/NativeProvider.h"

#include <map>
#include <mutex>

namespace db {

namespace {

// The providers this build offers. Adding one (the ODBC bridge as
// "MSDASQL", the directory provider as "ADSDSOObject") is one line here.
struct BuiltIn {
    // Compared through normalName, so the case and surrounding blanks of a Provider value do not
    // matter.
    const char* name;
    std::shared_ptr<Session> (*open)(const ConnectionString&);
};
const BuiltIn kBuiltIn[] = {
    {"Microsoft.Jet.OLEDB.4.0", &native::openSession},
};

// For example, " microsoft.jet.oledb.4.0 " finds the same entry as the name in kBuiltIn.
QString normalName(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// Built on the first call to registry(). The mutex guards openers between registerProvider and
// openSession.
struct Registry {
    std::mutex mutex;
    std::map<QString, SessionOpener> openers;

    Registry() {
        for (const BuiltIn& provider : kBuiltIn)
            openers[normalName(QString::fromLatin1(provider.name))] = provider.open;
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

QString providerName(const ConnectionString& connectionString) {
    const QString name = connectionString.provider();
    // "MSDASQL" is not in kBuiltIn, so a string that names no provider fails with ProviderNotFound
    // unless something has registered that name.
    return name.isEmpty() ? QStringLiteral("MSDASQL") : name;
}

std::shared_ptr<Session> openSession(const QString& connectionString) {
    const ConnectionString parsed(connectionString);
    if (parsed.isEmpty())
        throw Error(errc::BadConnectionString,
                    QStringLiteral("The connection string is empty: it names no database to "
                                   "open."));
    // The opener is copied under the lock and called after the lock is released. A slow open then
    // blocks no other lookup, and a concurrent registerProvider cannot destroy the function while
    // it runs.
    SessionOpener opener;
    {
        Registry& reg = registry();
        const std::lock_guard lock(reg.mutex);
        const auto it = reg.openers.find(normalName(providerName(parsed)));
        if (it != reg.openers.end())
            opener = it->second;
    }
    if (!opener)
        throw Error(errc::ProviderNotFound,
                    QStringLiteral("Provider cannot be found. It may not be properly installed."));
    return opener(parsed);
}

SessionOpener registerProvider(const QString& name, SessionOpener opener) {
    Registry& reg = registry();
    const std::lock_guard lock(reg.mutex);
    // operator[] creates an empty slot for a new name. An empty opener stays in the map, and
    // openSession's empty check reports it as not found.
    SessionOpener& slot = reg.openers[normalName(name)];
    SessionOpener previous = std::move(slot);
    slot = std::move(opener);
    return previous;
}

} // namespace db
