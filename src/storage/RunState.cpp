/*
 * Enciphers and deciphers stored text with the configured shared secret and the code page built
 * from the settings.
 */
#include "storage/RunState.h"

#include "cipher/StringCipher.h"

namespace storage {

QString RunState::encipher(const QString& plain) const {
    return cipher::EncipherText(plain, Config.SharedSecret, Code);
}

QString RunState::decipher(const QString& hex) const {
    return cipher::DecipherText(hex, Config.SharedSecret, Code);
}

} // namespace storage
