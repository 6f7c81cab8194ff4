// EncipherText / DecipherText: text to 6-byte chunks, each chunk one Skipjack
// block written as 16 upper-case hexadecimal digits, and back.
#include "cipher/StringCipher.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace cipher {

namespace {

constexpr int kChunkChars = 6;
constexpr int kBlockDigits = 16;
constexpr int kKeyChars = 20;

// The value of each ASCII character as a hexadecimal digit; any other
// character, within ASCII or not, is 0.
constexpr auto kHexValues = [] {
    std::array<std::uint8_t, 128> values{};
    for (int c = 0; c < 10; ++c)
        values['0' + c] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c)
        values['A' + c] = values['a' + c] = static_cast<std::uint8_t>(10 + c);
    return values;
}();

constexpr unsigned hexValue(char16_t c) {
    return c < 128 ? kHexValues[c] : 0;
}

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

// Most texts are a few chunks long: their blocks stay on the stack.
using BlockBuffer = QVarLengthArray<std::uint8_t, 256>;
using ByteBuffer = QVarLengthArray<char, 256>;

// Writes count blocks as 16 upper-case digits each.
QString toHex(const std::uint8_t* blocks, qsizetype count) {
    QString hex(count * kBlockDigits, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(hex.data());
    for (qsizetype i = 0; i < count * 8; ++i) {
        *out++ = kDigits[blocks[i] >> 4];
        *out++ = kDigits[blocks[i] & 0x0F];
    }
    return hex;
}

// Reads count blocks of 16 digits each from hex (at least 16·count long).
void fromHex(const char16_t* hex, qsizetype count, std::uint8_t* blocks) {
    for (qsizetype i = 0; i < count * 8; ++i) {
        blocks[i] = static_cast<std::uint8_t>(hexValue(hex[0]) << 4 | hexValue(hex[1]));
        hex += 2;
    }
}

// The bytes of a deciphered block before its first zero byte.
std::string_view keptBytes(const std::uint8_t* block) {
    const char* bytes = reinterpret_cast<const char*>(block);
    const std::string_view all(bytes, 8);
    return all.substr(0, std::min<std::size_t>(all.find('\0'), 8));
}

} // namespace

CipherKey CipherKeyFromText(const QString& keyText) {
    // The values of the first 20 characters; a surrogate pair is one
    // character (and no digit).
    unsigned digits[kKeyChars];
    int length = 0;
    const char16_t* p = QStringView(keyText).utf16();
    const char16_t* const end = p + keyText.size();
    while (p != end && length < kKeyChars) {
        const char16_t c = *p++;
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            ++p;
        digits[length++] = hexValue(c);
    }
    CipherKey key{};
    for (int j = 0; j < 10; ++j) {
        if (2 * j + 1 < length)
            key[j] = static_cast<std::uint8_t>(16 * digits[2 * j] + digits[2 * j + 1]);
        else if (2 * j < length)
            key[j] = static_cast<std::uint8_t>(digits[2 * j]);
    }
    return key;
}

QString EncipherBlock(const QString& sixChars, const CipherKey& key, const CodePage& codePage) {
    // Fewer than 6 characters leave zero bytes; more than 6 are not looked at.
    const std::string bytes = codePage.toBytes(sixChars);
    Block block{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kChunkChars), block.begin());
    block = Skipjack(key).encryptBlock(block);
    return toHex(block.data(), 1);
}

QString DecipherBlock(const QString& sixteenHex, const CipherKey& key, const CodePage& codePage) {
    // Missing digits read as 0, like any other character that is no digit.
    char16_t digits[kBlockDigits];
    std::fill(std::begin(digits), std::end(digits), u'0');
    std::copy_n(QStringView(sixteenHex).utf16(),
                std::min<qsizetype>(sixteenHex.size(), kBlockDigits), digits);
    Block block{};
    fromHex(digits, 1, block.data());
    block = Skipjack(key).decryptBlock(block);
    return codePage.fromBytes(keptBytes(block.data()));
}

QString EncipherText(const QString& text, const QString& key, const CodePage& codePage) {
    if (text.isEmpty())
        return {};
    // One byte per character, so the chunks are cut in bytes.
    ByteBuffer bytes(text.size());
    const auto length = static_cast<qsizetype>(codePage.toBytes(QStringView(text), bytes.data()));
    const qsizetype count = (length + kChunkChars - 1) / kChunkChars;
    BlockBuffer blocks(count * 8);
    for (qsizetype i = 0; i < count; ++i) {
        std::uint8_t* block = blocks.data() + 8 * i;
        const qsizetype start = i * kChunkChars;
        const qsizetype taken = std::min<qsizetype>(kChunkChars, length - start);
        std::copy_n(bytes.data() + start, taken, block);
        std::fill(block + taken, block + kChunkChars, std::uint8_t{' '});
        block[6] = block[7] = 0;
    }
    Skipjack(CipherKeyFromText(key)).encryptBlocks(blocks.data(), static_cast<std::size_t>(count));
    return toHex(blocks.data(), count);
}

QString DecipherText(const QString& hex, const QString& key, const CodePage& codePage) {
    // A tail of fewer than 16 digits is dropped.
    const qsizetype count = hex.size() / kBlockDigits;
    if (count == 0)
        return {};
    BlockBuffer blocks(count * 8);
    fromHex(QStringView(hex).utf16(), count, blocks.data());
    Skipjack(CipherKeyFromText(key)).decryptBlocks(blocks.data(), static_cast<std::size_t>(count));
    // The kept bytes of each block, moved together in place.
    char* const bytes = reinterpret_cast<char*>(blocks.data());
    std::size_t length = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const std::string_view kept = keptBytes(blocks.data() + 8 * i);
        std::memmove(bytes + length, kept.data(), kept.size());
        length += kept.size();
    }
    return codePage.fromBytes(std::string_view(bytes, length));
}

} // namespace cipher
