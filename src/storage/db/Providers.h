// Chooses the provider that a connection string names and opens a session on
// it. Each provider is one registration in Providers.cpp.
#pragma once

#include "storage/db/ConnectionString.h"
#include "storage/db/Provider.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {

using SessionOpener = std::function<std::shared_ptr<Session>(const ConnectionString&)>;

// The provider's name for a connection string: its Provider value, or
// "MSDASQL" (the ODBC bridge) when it names none.
QString providerName(const ConnectionString& connectionString);

// Opens a session on the provider that the connection string names. Throws
// db::Error: errc::BadConnectionString for an empty string,
// errc::ProviderNotFound for a provider that is not registered, or the
// provider's own error.
std::shared_ptr<Session> openSession(const QString& connectionString);

// Makes name (compared without regard to case) open through opener; an empty
// opener removes it. Returns the opener it replaces, so that a test can put
// it back.
SessionOpener registerProvider(const QString& name, SessionOpener opener);

} // namespace db
