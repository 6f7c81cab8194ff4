// Small text helpers shared by every subsystem.
#pragma once

#include <QString>

namespace storage {

// Removes blanks (character 32 only) at both ends, as the stored values
// expect: tabs and other white space are kept.
inline QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace storage
