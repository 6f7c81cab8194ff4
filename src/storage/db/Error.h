// The one failure the database layer reports: a number and a description a
// person can act on.
#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Numbers are the platform's usual HRESULT-style values, shown as signed
// decimals where a window shows an error number.
namespace errc {
inline constexpr long Failed = -2147467259;           // 0x80004005, the provider's general failure
inline constexpr long ProviderNotFound = -2146824582; // 0x800A0E7A
inline constexpr long BadConnectionString = -2147217887;
inline constexpr long NoCurrentRecord = -2146825267; // 0x800A0BCD, BOF or EOF
inline constexpr long NullAsText = -2146825287;      // 0x800A0BB9, wrong type
inline constexpr long ClosedObject = -2146824584;    // 0x800A0E78
inline constexpr long NoSuchField = -2146825023;     // 0x800A0CC1
inline constexpr long NotSupported = -2146825037;    // 0x800A0CB3, cursor cannot do it
inline constexpr long TypeMismatch = -2146828275;    // 0x800A000D, not a number
} // namespace errc

struct Error : std::runtime_error {
    Error(long num, const QString& desc)
        : std::runtime_error(desc.toStdString()), number(num), description(desc) {}
    long number;
    QString description;
};

} // namespace db
