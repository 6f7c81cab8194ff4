// EncipherText / DecipherText and their one-block steps: lengths, padding,
// zero bytes, lenient hexadecimal reading, key texts and code pages.
#include "cipher/StringCipher.h"

#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace cipher {
namespace {

// Mostly letters, which CipherKeyFromText reads as 0, so this key is 00 A0 00 70 followed by zeros
// (see the KeyTexts cases).
const QString kKey = QStringLiteral("quartz7lynx");

QString repeat(QChar c, int n) {
    return QString(n, c);
}

// The characters of windows-1252 codes 128..255, one each.
QString highCharacters() {
    // Bytes 128..255 decoded through windows-1252 give 128 characters, including the undefined
    // codes, which the code page keeps as the same code.
    std::string bytes;
    for (int b = 128; b < 256; ++b)
        bytes += static_cast<char>(b);
    return CodePage::windows1252().fromBytes(bytes);
}

// A case description as a test name.
std::string testName(const char* what) {
    // Google Test parameter names may hold only letters, digits and '_', so every other character
    // becomes '_'; "odd length: last digit is the low four bits" becomes
    // "odd_length__last_digit_is_the_low_four_bits".
    std::string name;
    for (const char* p = what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// digits is 16 per started chunk of six characters: 61 characters start 11 chunks, so 176 digits,
// and an empty text gives none.
struct LengthCase {
    int length;
    int digits;
};

class EncipherLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(EncipherLength, SixteenUpperCaseDigitsPerStartedChunk) {
    const QString hex = EncipherText(repeat(u'x', GetParam().length), kKey);
    EXPECT_EQ(hex.size(), GetParam().digits);
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    EXPECT_TRUE(upperHex.match(hex).hasMatch()) << hex.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lengths, EncipherLength,
                         ::testing::Values(LengthCase{0, 0}, LengthCase{1, 16}, LengthCase{5, 16},
                                           LengthCase{6, 16}, LengthCase{7, 32}, LengthCase{12, 32},
                                           LengthCase{13, 48}, LengthCase{18, 48},
                                           LengthCase{19, 64}, LengthCase{61, 176}));

struct RoundTripCase {
    const char* what;
    QString plain;
    QString deciphered; // untrimmed
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The padded result already fills whole chunks, so enciphering it again adds no blanks and must
// reproduce the same digits.
TEST_P(RoundTrip, DeciphersToTextPaddedWithBlanks) {
    const RoundTripCase& c = GetParam();
    const QString hex = EncipherText(c.plain, kKey);
    const QString deciphered = DecipherText(hex, kKey);
    EXPECT_EQ(deciphered, c.deciphered);
    // The launcher deletes a personal system by re-enciphering what it read.
    EXPECT_EQ(EncipherText(deciphered, kKey), hex);
}

// Expected text is the plain text after the code page, padded with blanks to a multiple of six:
// 128 high characters leave 2 over, so 4 blanks; "a😀b" becomes "a?b", 3 characters plus 3 blanks.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    ::testing::Values(
        RoundTripCase{"empty", QString(), QString()},
        RoundTripCase{"one character", QStringLiteral("a"), QStringLiteral("a     ")},
        RoundTripCase{"six characters", QStringLiteral("abcdef"), QStringLiteral("abcdef")},
        RoundTripCase{"seven characters", QStringLiteral("abcdefg"),
                      QStringLiteral("abcdefg     ")},
        RoundTripCase{"twelve characters", QStringLiteral("C:\\Apps\\Pay"),
                      QStringLiteral("C:\\Apps\\Pay ")},
        RoundTripCase{"own trailing blanks", QStringLiteral("ab  "), QStringLiteral("ab    ")},
        RoundTripCase{"codes 128 to 255", highCharacters(),
                      highCharacters() + QStringLiteral("    ")},
        RoundTripCase{"accented letters", QStringLiteral(u"Café Müller"),
                      QStringLiteral(u"Café Müller ")},
        RoundTripCase{"outside the code page", QStringLiteral(u"你好"), QStringLiteral(u"??    ")},
        RoundTripCase{"character of two UTF-16 units", QStringLiteral(u"a😀b"),
                      QStringLiteral(u"a?b   ")}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) {
        return testName(param.param.what);
    });

TEST(StringCipher, CharacterOutsideCodePageBecomesOneByte) {
    // A similar character when the platform has one ('L'), else '?'.
    const QString deciphered = DecipherText(EncipherText(QStringLiteral(u"Łódź"), kKey), kKey);
    ASSERT_EQ(deciphered.size(), 6) << deciphered.toStdString();
    EXPECT_TRUE(deciphered[0] == u'L' || deciphered[0] == u'?') << deciphered.toStdString();
    EXPECT_EQ(deciphered.mid(1, 2), QStringLiteral(u"ód"));
    EXPECT_TRUE(deciphered[3] == u'z' || deciphered[3] == u'?') << deciphered.toStdString();
    EXPECT_EQ(deciphered.mid(4), QStringLiteral("  "));
}

// Chunks are enciphered alone under the same key: "abcdef" at characters 0, 12 and 18 gives equal
// digit groups at 0, 32 and 48, and "XXXXXX" at 6 gives a different one at 16.
TEST(StringCipher, EqualChunksGiveEqualDigitsWhereverTheyStand) {
    const QString hex = EncipherText(QStringLiteral("abcdefXXXXXXabcdefabcdef"), kKey);
    ASSERT_EQ(hex.size(), 64);
    const QString first = EncipherText(QStringLiteral("abcdef"), kKey);
    EXPECT_EQ(hex.mid(0, 16), first);
    EXPECT_EQ(hex.mid(32, 16), first);
    EXPECT_EQ(hex.mid(48, 16), first);
    EXPECT_NE(hex.mid(16, 16), first);
}

TEST(StringCipher, TextIsTheConcatenationOfItsBlocks) {
    // The bulk path must agree with the one-block steps for every tail.
    const QString text =
        QStringLiteral(u"The quick brown fox jumps over the lazy dög, 0123456789!");
    const CipherKey key = CipherKeyFromText(kKey);
    // Every length from 1 to the full text, so each block count and each partial last chunk is
    // compared with the one-block steps.
    for (int length = 1; length <= text.size(); ++length) {
        QString plain = text.left(length);
        const QString hex = EncipherText(plain, kKey);
        while (plain.size() % 6 != 0)
            plain += u' ';
        QString blocks;
        QString deciphered;
        // Characters i..i+5 map to digits starting at i/6*16, e.g. characters 12..17 to digits
        // 32..47.
        for (int i = 0; i < plain.size(); i += 6) {
            blocks += EncipherBlock(plain.mid(i, 6), key);
            deciphered += DecipherBlock(hex.mid(i / 6 * 16, 16), key);
        }
        EXPECT_EQ(hex, blocks) << "length " << length;
        EXPECT_EQ(DecipherText(hex, kKey), deciphered) << "length " << length;
    }
}

TEST(StringCipher, CharacterWithCodeZeroCutsItsOwnChunk) {
    const QString plain = QStringLiteral("ab") + QChar(0) + QStringLiteral("defghijklm");
    const QString hex = EncipherText(plain, kKey);
    // 13 characters make three chunks: "ab\0def" deciphers to "ab" because the zero byte ends its
    // characters, then "ghijkl", then "m" with five blanks.
    ASSERT_EQ(hex.size(), 48);
    EXPECT_EQ(DecipherText(hex, kKey), QStringLiteral("abghijklm     "));
    // A zero at the start empties its chunk.
    EXPECT_EQ(DecipherText(EncipherText(QChar(0) + QStringLiteral("bcdefgh"), kKey), kKey),
              QStringLiteral("gh    "));
}

TEST(StringCipher, BlockKeepsAllEightBytesWithoutZero) {
    // A block that EncipherBlock did not make may decipher to 8 characters.
    const CipherKey key = CipherKeyFromText(kKey);
    for (int seed = 0; seed < 64; ++seed) {
        // Multiplies a fixed odd 64-bit constant by seed+1, wrapping modulo 2^64, and writes it as
        // 16 zero-padded hex digits, so the 64 blocks all differ.
        const QString hex =
            QStringLiteral("%1").arg(0x9E3779B97F4A7C15ull * (seed + 1), 16, 16, QLatin1Char('0'));
        const QString block = DecipherBlock(hex, key);
        EXPECT_LE(block.size(), 8);
        // A zero byte ends the characters, so none can appear; the test passes at the first block
        // that kept all eight bytes.
        EXPECT_FALSE(block.contains(QChar(0)));
        if (block.size() == 8)
            return;
    }
    ADD_FAILURE() << "no block of 8 characters among 64 blocks";
}

TEST(StringCipher, EncipherBlockWritesSixCharactersAndTwoZeroBytes) {
    const CipherKey key = CipherKeyFromText(kKey);
    // Six characters fill one chunk exactly, so EncipherText adds no blanks and its digits must
    // equal this single block's.
    const QString hex = EncipherBlock(QStringLiteral("abcdef"), key);
    EXPECT_EQ(hex, EncipherText(QStringLiteral("abcdef"), kKey));
    EXPECT_EQ(DecipherBlock(hex, key), QStringLiteral("abcdef"));
}

TEST(StringCipher, LowerCaseDigitsReadAsUpperCase) {
    const QString hex = EncipherText(QStringLiteral("C:\\Apps\\Payroll.exe"), kKey);
    // Guards against digits with no letters, where lower-casing would change nothing and the check
    // would prove nothing.
    ASSERT_NE(hex, hex.toLower());
    EXPECT_EQ(DecipherText(hex.toLower(), kKey), DecipherText(hex, kKey));
    // 19 characters fill four chunks of 24, so five blanks.
    EXPECT_EQ(DecipherText(hex.toLower(), kKey), QStringLiteral("C:\\Apps\\Payroll.exe     "));
}

TEST(StringCipher, CharacterThatIsNoDigitReadsAsZero) {
    // Sixteen '0' digits, i.e. the all-zero block; each input below must read the same.
    const QString zeros = DecipherText(QStringLiteral("0000000000000000"), kKey);
    for (const QString& hex :
         {QStringLiteral("GHIJKLMNOPQRSTUV"), QStringLiteral("  ..--zz##!!\"\"xx"),
          QString(16, QChar(0xFF10)) /* fullwidth 0 */}) {
        EXPECT_EQ(DecipherText(hex, kKey), zeros) << hex.toStdString();
    }
    // Seven characters give 32 digits; each '0' is replaced with 'x', which reads as 0, so the
    // result must not change, and the ASSERT_NE makes sure at least one '0' was replaced.
    const QString hex = EncipherText(QStringLiteral("abcdefg"), kKey);
    QString damaged = hex;
    for (qsizetype i = 0; i < damaged.size(); ++i)
        if (damaged[i] == u'0')
            damaged[i] = u'x';
    ASSERT_NE(damaged, hex);
    EXPECT_EQ(DecipherText(damaged, kKey), DecipherText(hex, kKey));
}

TEST(StringCipher, TailShorterThanSixteenDigitsIsDropped) {
    // Twelve characters are exactly two blocks; below, 15 digits are short of one block and give
    // nothing, 31 give one block, and 3 extra digits are dropped.
    const QString hex = EncipherText(QStringLiteral("abcdefghijkl"), kKey);
    ASSERT_EQ(hex.size(), 32);
    EXPECT_EQ(DecipherText(QString(), kKey), QString());
    EXPECT_EQ(DecipherText(hex.left(15), kKey), QString());
    EXPECT_EQ(DecipherText(hex.left(16), kKey), QStringLiteral("abcdef"));
    EXPECT_EQ(DecipherText(hex.left(31), kKey), QStringLiteral("abcdef"));
    EXPECT_EQ(DecipherText(hex + QStringLiteral("ABC"), kKey), QStringLiteral("abcdefghijkl"));
}

TEST(StringCipher, OtherKeyGivesOtherDigits) {
    const QString plain = QStringLiteral("PWD");
    // Key "1" reads as the single byte 01 with the rest zero and must not recover the padded plain
    // text.
    EXPECT_NE(EncipherText(plain, kKey), EncipherText(plain, QStringLiteral("quartz8lynx")));
    EXPECT_NE(DecipherText(EncipherText(plain, kKey), QStringLiteral("1")),
              QStringLiteral("PWD   "));
}

struct KeyCase {
    const char* what;
    QString keyText;
    CipherKey key;
};

class KeyFromText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFromText, GivesTheKeyBytes) {
    EXPECT_EQ(CipherKeyFromText(GetParam().keyText), GetParam().key) << GetParam().what;
}

// Cases list only the leading key bytes, the rest being zero; an odd last digit becomes the low
// four bits of its own byte, and "😀1F" is three characters, so "😀1" gives 01 and "F" gives 0F.
INSTANTIATE_TEST_SUITE_P(
    KeyTexts, KeyFromText,
    ::testing::Values(
        KeyCase{"empty", QString(), {}},
        KeyCase{"20 digits",
                QStringLiteral("0123456789abcdefABCD"),
                {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD}},
        KeyCase{"longer than 20",
                QStringLiteral("0123456789abcdefABCDEFGH"),
                {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD}},
        KeyCase{"odd length: last digit is the low four bits",
                QStringLiteral("0099887766554433221"),
                {0x00, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x01}},
        KeyCase{"one digit", QStringLiteral("f"), {0x0F}},
        KeyCase{"three digits", QStringLiteral("A1B"), {0xA1, 0x0B}},
        KeyCase{"no digits count as 0", QStringLiteral("quartz7lynx"), {0x00, 0xA0, 0x00, 0x70}},
        KeyCase{"fullwidth digits are no digits", QStringLiteral(u"１２34"), {0x00, 0x34}},
        KeyCase{"a pair of UTF-16 units is one character", QStringLiteral(u"😀1F"), {0x01, 0x0F}}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return testName(param.param.what); });

// Twenty digits already fill ten bytes, so later characters are ignored; changing the twentieth
// digit from D to E makes the last byte CE instead of CD.
TEST(StringCipher, KeyTextsEqualInFirstTwentyCharactersAgree) {
    const QString plain = QStringLiteral("USER_SOURCE");
    const QString key20 = QStringLiteral("0123456789abcdefABCD");
    const QString hex = EncipherText(plain, key20);
    EXPECT_EQ(EncipherText(plain, key20 + QStringLiteral("EF")), hex);
    EXPECT_EQ(EncipherText(plain, key20 + QStringLiteral("anything at all")), hex);
    EXPECT_NE(EncipherText(plain, key20.left(19) + u'E'), hex);
}

// Each key reads as 00 A0 00 70 and zeros: any non-digit, 'é' included, counts as 0 in its place.
TEST(StringCipher, NonDigitKeyCharactersAreInterchangeableWithZero) {
    const QString plain = QStringLiteral("CON_STRING_DATA");
    const QString hex = EncipherText(plain, kKey);
    EXPECT_EQ(EncipherText(plain, QStringLiteral("zuar!%7#y.x")), hex);
    EXPECT_EQ(EncipherText(plain, QStringLiteral("00a0007000")), hex);
    EXPECT_EQ(EncipherText(plain, QStringLiteral(u"ééaééé7é")), hex);
}

// An empty key text leaves all ten bytes zero; "empty key" is nine characters, so three blanks are
// added.
TEST(StringCipher, EmptyKeyIsTenZeroBytes) {
    const QString plain = QStringLiteral("empty key");
    EXPECT_EQ(EncipherText(plain, QString()),
              EncipherText(plain, QStringLiteral("00000000000000000000")));
    EXPECT_EQ(DecipherText(EncipherText(plain, QString()), QString()),
              QStringLiteral("empty key   "));
}

TEST(StringCipher, CodePageDecidesTheBytes) {
    const CodePage cyrillic(QStringLiteral("windows-1251"));
    // Ж is 0xC6 in windows-1251, where windows-1252 has Æ.
    const QString hex = EncipherText(QStringLiteral(u"Жук"), kKey, cyrillic);
    // The code page decides only the bytes: windows-1251 turns "Жук" into the bytes windows-1252
    // gives for "Æóê", so the digits match, and deciphering decodes through whichever code page it
    // is given.
    EXPECT_EQ(hex, EncipherText(QStringLiteral(u"Æóê"), kKey));
    EXPECT_EQ(DecipherText(hex, kKey, cyrillic), QStringLiteral(u"Жук   "));
    EXPECT_EQ(DecipherText(hex, kKey), QStringLiteral(u"Æóê   "));
}

} // namespace
} // namespace cipher
