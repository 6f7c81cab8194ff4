// Field: one column value of the current row, read as text or as a number.
#include "storage/db/Recordset.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {

// Raised when the value holds none of text, integer or real, which is how a null reads.
Error nullError() {
    return Error(errc::NullAsText, QStringLiteral("Invalid use of Null"));
}

} // namespace

QString Field::text() const {
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    if (const auto* integer = std::get_if<qint64>(&value_))
        return QString::number(*integer);
    if (const auto* real = std::get_if<double>(&value_))
        return QString::number(*real, 'g', QLocale::FloatingPointShortest);
    throw nullError();
}

qint64 Field::toInt() const {
    if (const auto* integer = std::get_if<qint64>(&value_))
        return *integer;
    if (const auto* real = std::get_if<double>(&value_)) {
        // Whole numbers stored as reals read as integers.
        if (std::isfinite(*real) && std::trunc(*real) == *real && std::abs(*real) < 9.0e18)
            return static_cast<qint64>(*real);
    } else if (const auto* text = std::get_if<QString>(&value_)) {
        bool ok = false;
        // Surrounding white space is allowed, so " 42 " gives 42, but "4.0" is rejected.
        const qint64 number = text->trimmed().toLongLong(&ok);
        if (ok)
            return number;
    } else {
        throw nullError();
    }
    // The message uses text(), so a real shows in its shortest form.
    throw Error(errc::TypeMismatch,
                QStringLiteral("Type mismatch: the value '%1' of the field '%2' is not a whole "
                               "number.")
                    .arg(text(), name_));
}

} // namespace db
