// Results computed independently of this code: the published Skipjack vector
// reached through a key text, and every row of shared/cipher-vectors.tsv.
#include "cipher/StringCipher.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace cipher {
namespace {

// Twenty hexadecimal digits, two per byte, so this text spells the ten key bytes of the published
// Skipjack vector directly.
const QString kNistKeyText = QStringLiteral("00998877665544332211");

TEST(CipherVectors, PublishedKeyTextSpellsTheKeyBytes) {
    const CipherKey expected = {0x00, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(CipherKeyFromText(kNistKeyText), expected);
}

// The one-block step gets upper-case digits and a ready CipherKey, the text function gets
// lower-case digits and the key text; both must stop at the same zero byte.
TEST(CipherVectors, PublishedVectorThroughKeyText) {
    // Plain 33 22 11 00 dd cc bb aa: the zero byte ends the characters.
    const CipherKey key = CipherKeyFromText(kNistKeyText);
    const QString expected = QStringLiteral("3\"\x11");
    EXPECT_EQ(DecipherBlock(QStringLiteral("2587CAE27A12D300"), key), expected);
    EXPECT_EQ(DecipherText(QStringLiteral("2587cae27a12d300"), kNistKeyText), expected);
}

// One row of the shared file, with the file line it came from so that a failing row can be found.
struct Vector {
    int line;
    QString key;
    QString plain;
    QString hex;
};

// Rows of key, plain text, expected hex; '#' lines are comments.
std::vector<Vector> readVectors(const QString& path) {
    // An unreadable file yields no rows, which the test reports through its ASSERT_FALSE rather
    // than here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Vector> rows;
    int line = 0;
    while (!file.atEnd()) {
        // Counts every physical line, including blank and '#' lines that are skipped, so the
        // number matches the line an editor shows.
        ++line;
        QString text = QString::fromUtf8(file.readLine());
        // Strips both "\n" and "\r" so that a file with CRLF endings gives the same last field.
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList fields = text.split(u'\t');
        // A row with too few or too many tab-separated fields is reported as a failure and
        // skipped, and later rows are still read.
        if (fields.size() != 3) {
            ADD_FAILURE() << "line " << line << " has " << fields.size() << " fields";
            continue;
        }
        rows.push_back({line, fields[0], fields[1], fields[2]});
    }
    return rows;
}

TEST(CipherVectors, EveryRowOfTheSharedFile) {
    const QString path = QStringLiteral(QM_CIPHER_VECTORS);
    const std::vector<Vector> rows = readVectors(path);
    ASSERT_FALSE(rows.empty()) << "no vectors read from " << path.toStdString();
    bool sawEmptyKey = false;
    for (const Vector& row : rows) {
        SCOPED_TRACE("cipher-vectors.tsv line " + std::to_string(row.line));
        // The empty key column splits into an empty first field; this makes sure such a row exists
        // and reaches EncipherText as an empty key.
        sawEmptyKey = sawEmptyKey || row.key.isEmpty();
        EXPECT_EQ(EncipherText(row.plain, row.key), row.hex);
        QString padded = row.plain;
        // Deciphering returns the text padded with blanks to whole six-character chunks, e.g.
        // seven characters come back as twelve.
        while (padded.size() % 6 != 0)
            padded += u' ';
        EXPECT_EQ(DecipherText(row.hex, row.key), padded);
    }
    EXPECT_TRUE(sawEmptyKey) << "the file's empty-key row was not read as an empty key";
}

} // namespace
} // namespace cipher
