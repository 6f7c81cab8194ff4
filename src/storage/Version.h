// The program's version text, "Version 1.0.0": shown on the splash window
// and the about box and sent in the maker's web addresses.
#pragma once

#include <QString>

namespace storage {

// "Version " and the three numbers in decimal, without leading zeros.
QString VersionText(int major, int minor, int revision);

// The version text of this build (the CMake project version).
QString ProgramVersionText();

} // namespace storage
