// The code page: one byte per character both ways, the characters it cannot
// represent, and the fallback for names it does not know.
#include "cipher/CodePage.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace cipher {
namespace {

std::string byte(int b) {
    return std::string(1, static_cast<char>(b));
}

struct Mapping {
    const char* codePage;
    char16_t character;
    int byte;
};

class CodePageMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(CodePageMapping, CharacterAndByteMapBothWays) {
    const Mapping& m = GetParam();
    const CodePage codePage{QString::fromLatin1(m.codePage)};
    ASSERT_EQ(codePage.name(), QString::fromLatin1(m.codePage));
    EXPECT_EQ(codePage.toBytes(QString(QChar(m.character))), byte(m.byte));
    EXPECT_EQ(codePage.fromBytes(byte(m.byte)), QString(QChar(m.character)));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CodePageMapping,
    ::testing::Values(Mapping{"windows-1252", u'\0', 0x00}, Mapping{"windows-1252", u'A', 0x41},
                      Mapping{"windows-1252", u' ', 0x20}, Mapping{"windows-1252", u'€', 0x80},
                      Mapping{"windows-1252", u'’', 0x92}, Mapping{"windows-1252", u'Œ', 0x8C},
                      Mapping{"windows-1252", u'™', 0x99}, Mapping{"windows-1252", u'é', 0xE9},
                      Mapping{"windows-1252", u'ÿ', 0xFF},
                      // undefined in windows-1252: kept as the same code
                      Mapping{"windows-1252", u'\u0081', 0x81},
                      Mapping{"windows-1252", u'\u009D', 0x9D}, Mapping{"windows-1251", u'Ж', 0xC6},
                      Mapping{"windows-1251", u'€', 0x88}, Mapping{"ISO-8859-7", u'Ω', 0xD9}));

TEST(CodePage, EveryByteSurvivesFromBytesThenToBytes) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += byte(b);
    const QString text = CodePage::windows1252().fromBytes(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(CodePage::windows1252().toBytes(text), all);
}

TEST(CodePage, CharacterWithoutByteBecomesQuestionMark) {
    const CodePage& cp = CodePage::windows1252();
    EXPECT_EQ(cp.toBytes(QStringLiteral(u"a你b")), "a?b");
    // U+1F600 is one character in two UTF-16 units: one byte.
    EXPECT_EQ(cp.toBytes(QStringLiteral(u"a😀b")), "a?b");
    // Lone halves of a pair.
    EXPECT_EQ(cp.toBytes(QString(QChar(0xD800)) + u'x' + QChar(0xDC00)), "?x?");
}

TEST(CodePage, CharacterWithoutByteBecomesSimilarCharacterOrQuestionMark) {
    // Whether the platform offers a similar character depends on its locale;
    // either way it is exactly one byte.
    const std::string bytes = CodePage::windows1252().toBytes(QStringLiteral(u"ŁŚ"));
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_TRUE(bytes[0] == 'L' || bytes[0] == '?') << bytes;
    EXPECT_TRUE(bytes[1] == 'S' || bytes[1] == '?') << bytes;
}

TEST(CodePage, UnknownOrMultiByteNameFallsBackToWindows1252) {
    for (const char* name : {"no-such-code-page", "", "UTF-8", "UTF-16"}) {
        const CodePage codePage{QString::fromLatin1(name)};
        EXPECT_EQ(codePage.name(), QStringLiteral("windows-1252")) << name;
        EXPECT_EQ(codePage.toBytes(QStringLiteral(u"€é")), "\x80\xE9") << name;
    }
}

TEST(CodePage, CopiesConvertAlike) {
    const CodePage original(QStringLiteral("windows-1251"));
    const CodePage copy = original;
    EXPECT_EQ(copy.name(), original.name());
    EXPECT_EQ(copy.toBytes(QStringLiteral(u"Жж")), original.toBytes(QStringLiteral(u"Жж")));
}

} // namespace
} // namespace cipher
