// The reversible text cipher under which parameters and system locations are
// stored: 6-character chunks, each one Skipjack block, written as upper-case
// hexadecimal. It is a stored format and byte-exact.
#pragma once

#include "cipher/CodePage.h"
#include "cipher/Skipjack.h"

#include <QString>

namespace cipher {

// The 80-bit key from a key text: characters 2j+1 and 2j+2 spell byte j in
// hexadecimal; anything that is no hexadecimal digit counts as 0.
CipherKey CipherKeyFromText(const QString& keyText);

// 6 characters (already padded) to 16 upper-case hexadecimal digits.
QString EncipherBlock(const QString& sixChars, const CipherKey& key,
                      const CodePage& codePage = CodePage::windows1252());
// 16 characters of hexadecimal to 0..8 characters, cut at the first zero byte.
QString DecipherBlock(const QString& sixteenHex, const CipherKey& key,
                      const CodePage& codePage = CodePage::windows1252());

QString EncipherText(const QString& text, const QString& key,
                     const CodePage& codePage = CodePage::windows1252());
// The result keeps the blanks that filled the last chunk.
QString DecipherText(const QString& hex, const QString& key,
                     const CodePage& codePage = CodePage::windows1252());

} // namespace cipher
