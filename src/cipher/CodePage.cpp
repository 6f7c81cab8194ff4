// Single-byte code page conversion: two tables built once through iconv, and
// iconv's transliteration only for the characters the tables do not hold.
#include "cipher/CodePage.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace cipher {

namespace {

const char* const kFallbackName = "windows-1252";

// A name is taken as a single-byte code page when at least this many of the
// 256 bytes read as one character each; UTF-8 or a double-byte code page
// reads at most about half of them on their own.
constexpr int kMinSingleBytes = 192;

// An iconv conversion descriptor that closes itself.
class Iconv {
public:
    Iconv(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv() {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in completely from the initial state; returns the number of
    // bytes written to out, or -1 when the conversion fails.
    int convert(const char* in, std::size_t inLength, char* out, std::size_t outSize) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        std::size_t outLeft = outSize;
        if (iconv(cd_, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return -1;
        if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return -1;
        return static_cast<int>(outSize - outLeft);
    }

private:
    iconv_t cd_;
};

// The code point of 4 bytes of UTF-32LE.
char32_t utf32le(const unsigned char* p) {
    return static_cast<char32_t>(p[0]) | static_cast<char32_t>(p[1]) << 8 |
           static_cast<char32_t>(p[2]) << 16 | static_cast<char32_t>(p[3]) << 24;
}

} // namespace

struct CodePage::Tables {
    // byte -> character
    std::array<char16_t, 256> toChar{};
    // character -> byte; 0 means "not in the table" except for the character
    // of byte 0 itself (zeroChar).
    std::array<std::uint8_t, 65536> toByte{};
    char16_t zeroChar = 0;
    // The code page's own question mark, for characters without a byte.
    std::uint8_t question = '?';

    // Reads every single byte through iconv; false when the code page is
    // unknown to iconv or no single-byte code page.
    bool build(const std::string& iconvName) {
        Iconv decoder("UTF-32LE", iconvName);
        Iconv encoder(iconvName + "//TRANSLIT", "UTF-32LE");
        if (!decoder.ok() || !encoder.ok())
            return false;
        std::array<bool, 256> defined{};
        int definedCount = 0;
        for (int b = 0; b < 256; ++b) {
            const char in = static_cast<char>(b);
            unsigned char out[16];
            const int n = decoder.convert(&in, 1, reinterpret_cast<char*>(out), sizeof out);
            if (n != 4)
                continue;
            const char32_t c = utf32le(out);
            if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
                continue;
            toChar[b] = static_cast<char16_t>(c);
            defined[b] = true;
            ++definedCount;
        }
        if (definedCount < kMinSingleBytes)
            return false;
        // Undefined bytes keep their own code as a character (Latin-1).
        for (int b = 0; b < 256; ++b)
            if (!defined[b])
                toChar[b] = static_cast<char16_t>(b);
        zeroChar = toChar[0];
        // Defined bytes first, so that an undefined byte never takes the
        // place of a real character; the first byte of a character wins.
        for (const bool pass : {true, false}) {
            for (int b = 1; b < 256; ++b) {
                if (defined[b] != pass)
                    continue;
                const char16_t c = toChar[b];
                if (c != zeroChar && toByte[c] == 0)
                    toByte[c] = static_cast<std::uint8_t>(b);
            }
        }
        if (toByte[u'?'] != 0)
            question = toByte[u'?'];
        return true;
    }
};

CodePage::CodePage(QString name) : name_(std::move(name)), iconvName_(name_.toStdString()) {
    auto tables = std::make_shared<Tables>();
    if (!tables->build(iconvName_)) {
        name_ = QString::fromLatin1(kFallbackName);
        iconvName_ = kFallbackName;
        *tables = Tables{};
        tables->build(iconvName_);
    }
    tables_ = std::move(tables);
}

std::string CodePage::toBytes(const QString& text) const {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    bytes.resize(toBytes(QStringView(text), bytes.data()));
    return bytes;
}

std::size_t CodePage::toBytes(QStringView text, char* out) const {
    const Tables& t = *tables_;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    char* const start = out;
    // Opened only when a character is not in the table.
    std::unique_ptr<Iconv> encoder;
    while (p != end) {
        const char16_t c = *p++;
        const std::uint8_t b = t.toByte[c];
        if (b != 0 || c == t.zeroChar) {
            *out++ = static_cast<char>(b);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // A pair is one character; neither it nor a lone half has a byte.
            if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
                ++p;
            *out++ = static_cast<char>(t.question);
            continue;
        }
        if (!encoder)
            encoder = std::make_unique<Iconv>(iconvName_ + "//TRANSLIT", "UTF-32LE");
        const unsigned char in[4] = {static_cast<unsigned char>(c & 0xFF),
                                     static_cast<unsigned char>(c >> 8), 0, 0};
        char converted[16];
        const int n = encoder->convert(reinterpret_cast<const char*>(in), sizeof in, converted,
                                       sizeof converted);
        // A transliteration to several characters would break one byte per
        // character: it counts as no similar character.
        *out++ = n == 1 ? converted[0] : static_cast<char>(t.question);
    }
    return static_cast<std::size_t>(out - start);
}

QString CodePage::fromBytes(std::string_view bytes) const {
    const Tables& t = *tables_;
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes)
        *out++ = t.toChar[static_cast<unsigned char>(b)];
    return text;
}

const CodePage& CodePage::windows1252() {
    static const CodePage codePage;
    return codePage;
}

} // namespace cipher
