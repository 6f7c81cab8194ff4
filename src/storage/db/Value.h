// A column value or a bound parameter: Null, an integer, a real or text.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace db {

using Value = std::variant<std::monostate, qint64, double, QString>;
using Params = std::vector<Value>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

} // namespace db
