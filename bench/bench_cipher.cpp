// How fast the string cipher and its Skipjack blocks run, measured against
// Crypto++'s SKIPJACK on the same blocks, the same key and the same text work.
#include "cipher/StringCipher.h"

#include <benchmark/benchmark.h>
#include <crypto++/modes.h>
#include <crypto++/skipjack.h>

#include <QVarLengthArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cipher::Block;
using cipher::CipherKey;

// Every benchmark derives its CipherKey from this text with CipherKeyFromText, so our side and
// Crypto++ (given the reversed bytes) run with the same key.
const QString kKey = QStringLiteral("quartz7lynx");
// 60 characters: ten chunks of six.
const QString kText =
    QStringLiteral("C:\\Program Files\\Velnor\\Payroll\\Payroll.exe /site:HQ-north-2");
// Each bulk iteration covers 4096 blocks of 8 bytes, so 32768 bytes; setBlockCounters turns this
// count into items and bytes per second.
constexpr std::size_t kBulkBlocks = 4096;

// The key, the plain block and the expected cipher block that checkSameCipher holds both
// implementations to before anything is timed.
const CipherKey kNistKey = {0x00, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
const Block kNistPlain = {0x33, 0x22, 0x11, 0x00, 0xdd, 0xcc, 0xbb, 0xaa};
const Block kNistCipher = {0x25, 0x87, 0xca, 0xe2, 0x7a, 0x12, 0xd3, 0x00};

// Crypto++ reads the key bytes and each block's bytes in the opposite order.
CipherKey reversedKey(const CipherKey& key) {
    // r has the key's size, so reverse_copy fills every byte: the first key byte becomes the last.
    CipherKey r;
    std::reverse_copy(key.begin(), key.end(), r.begin());
    return r;
}

// Reverses each 8-byte block in place, not the whole buffer; data must hold 8 * count bytes. Two
// calls restore the original bytes, which is why each Crypto++ call below sits between a pair of
// them.
void reverseBlocks(std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        std::reverse(data + 8 * i, data + 8 * i + 8);
}

// Deterministic bytes, so both sides always encrypt the same input: byte i is (i * 131 + 7) mod
// 256, e.g. i = 0 gives 7, i = 1 gives 138, i = 2 gives 269 - 256 = 13.
std::vector<std::uint8_t> bulkData() {
    std::vector<std::uint8_t> data(8 * kBulkBlocks);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return data;
}

// Both sides must compute published Skipjack, or the figures compare nothing.
bool checkSameCipher() {
    // ok only collects results, so all three comparisons run and each mismatch is printed before
    // returning.
    bool ok = true;
    if (cipher::Skipjack(kNistKey).encryptBlock(kNistPlain) != kNistCipher) {
        std::fprintf(stderr, "our Skipjack does not give the published cipher text\n");
        ok = false;
    }
    // Crypto++ gets the reversed key and a reversed block; reversing its output back allows a
    // byte-for-byte comparison with kNistCipher.
    const CipherKey key = reversedKey(kNistKey);
    CryptoPP::SKIPJACK::Encryption theirs(key.data(), key.size());
    Block block = kNistPlain;
    reverseBlocks(block.data(), 1);
    theirs.ProcessBlock(block.data());
    reverseBlocks(block.data(), 1);
    if (block != kNistCipher) {
        std::fprintf(stderr, "Crypto++ with reversed bytes does not give the published "
                             "cipher text\n");
        ok = false;
    }
    // And the bulk paths agree with each other on many blocks.
    std::vector<std::uint8_t> ours = bulkData();
    // The copy is taken before ours is encrypted in place, so both sides start from the same
    // bytes.
    std::vector<std::uint8_t> crypto = ours;
    cipher::Skipjack(kNistKey).encryptBlocks(ours.data(), kBulkBlocks);
    reverseBlocks(crypto.data(), kBulkBlocks);
    // ECB has no chaining, so each block is encrypted on its own just as in encryptBlocks, and the
    // whole buffers can be compared.
    CryptoPP::ECB_Mode<CryptoPP::SKIPJACK>::Encryption ecb(key.data(), key.size());
    ecb.ProcessData(crypto.data(), crypto.data(), crypto.size());
    reverseBlocks(crypto.data(), kBulkBlocks);
    if (ours != crypto) {
        std::fprintf(stderr, "our bulk encryption differs from Crypto++'s ECB\n");
        ok = false;
    }
    return ok;
}

// ---- EncipherText / DecipherText of a 60-character text --------------------

void BM_EncipherText_Ours(benchmark::State& state) {
    // Times the whole EncipherText, including the key derivation and schedule done inside each
    // call.
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::EncipherText(kText, kKey));
}
BENCHMARK(BM_EncipherText_Ours);

void BM_DecipherText_Ours(benchmark::State& state) {
    // The hex text is made once outside the loop, so only the deciphering is timed.
    const QString hex = cipher::EncipherText(kText, kKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::DecipherText(hex, kKey));
}
BENCHMARK(BM_DecipherText_Ours);

// The same steps as EncipherText, with Crypto++ doing the blocks: key text,
// code page, chunks with blanks, a key schedule per call, the ten blocks,
// upper-case hexadecimal.
QString encipherWithCryptoPP(const QString& text, const QString& keyText) {
    // The key schedule is built on every call, matching the per-call work of EncipherText.
    const CipherKey key = reversedKey(cipher::CipherKeyFromText(keyText));
    const std::string bytes = cipher::CodePage::windows1252().toBytes(text);
    // One block per six bytes, rounded up: 60 bytes give (60 + 5) / 6 = 10 blocks, 61 would give
    // 11, and an empty text gives 0 blocks and an empty hex text.
    const std::size_t count = (bytes.size() + 5) / 6;
    // The inline capacity of 256 bytes holds 32 blocks before the array allocates on the heap; the
    // 10 blocks of kText fit.
    QVarLengthArray<std::uint8_t, 256> blocks(static_cast<qsizetype>(8 * count));
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* block = blocks.data() + 8 * i;
        // 6 for every full chunk, the remainder for the last: with 64 bytes, chunk 10 takes 64 -
        // 60 = 4 bytes and gets two blanks.
        const std::size_t taken = std::min<std::size_t>(6, bytes.size() - 6 * i);
        std::copy_n(bytes.data() + 6 * i, taken, block);
        std::fill(block + taken, block + 6, std::uint8_t{' '});
        // Bytes 6 and 7 of every block are zero, after the six text or blank bytes.
        block[6] = block[7] = 0;
    }
    reverseBlocks(blocks.data(), count);
    CryptoPP::ECB_Mode<CryptoPP::SKIPJACK>::Encryption ecb(key.data(), key.size());
    ecb.ProcessData(blocks.data(), blocks.data(), 8 * count);
    reverseBlocks(blocks.data(), count);
    // Upper-case digits, high nibble first: the byte 0x2A becomes "2A".
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // Two digits per byte and eight bytes per block: 16 characters per block, 160 for kText.
    QString hex(static_cast<qsizetype>(16 * count), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(hex.data());
    for (std::size_t i = 0; i < 8 * count; ++i) {
        *out++ = digits[blocks[static_cast<qsizetype>(i)] >> 4];
        *out++ = digits[blocks[static_cast<qsizetype>(i)] & 0x0F];
    }
    return hex;
}

void BM_EncipherText_CryptoPP(benchmark::State& state) {
    // The Crypto++ path must give the same digits as EncipherText, or the two timings do not
    // measure the same work; on a mismatch the benchmark is reported as an error and not timed.
    if (encipherWithCryptoPP(kText, kKey) != cipher::EncipherText(kText, kKey)) {
        state.SkipWithError("Crypto++ path gives other digits");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(encipherWithCryptoPP(kText, kKey));
}
BENCHMARK(BM_EncipherText_CryptoPP);

// ---- block rate: 4096 blocks in ECB ------------------------------------------

void setBlockCounters(benchmark::State& state, std::size_t blocksPerIteration) {
    // With kBulkBlocks this records 4096 items and 32768 bytes per iteration; with 1 it records
    // one block and 8 bytes.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocksPerIteration));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(8 * blocksPerIteration));
}

void BM_EncryptBulk_Ours(benchmark::State& state) {
    const cipher::Skipjack skipjack(cipher::CipherKeyFromText(kKey));
    std::vector<std::uint8_t> data = bulkData();
    // Each iteration encrypts the previous iteration's output in place; ClobberMemory keeps those
    // writes from being optimised away.
    for (auto _ : state) {
        skipjack.encryptBlocks(data.data(), kBulkBlocks);
        benchmark::ClobberMemory();
    }
    setBlockCounters(state, kBulkBlocks);
}
BENCHMARK(BM_EncryptBulk_Ours);

void BM_EncryptBulk_CryptoPP(benchmark::State& state) {
    const CipherKey key = reversedKey(cipher::CipherKeyFromText(kKey));
    CryptoPP::ECB_Mode<CryptoPP::SKIPJACK>::Encryption ecb(key.data(), key.size());
    std::vector<std::uint8_t> data = bulkData();
    // There is no reverseBlocks around the loop, so the timed work is only ProcessData on the
    // buffer.
    for (auto _ : state) {
        ecb.ProcessData(data.data(), data.data(), data.size());
        benchmark::ClobberMemory();
    }
    setBlockCounters(state, kBulkBlocks);
}
BENCHMARK(BM_EncryptBulk_CryptoPP);

void BM_DecryptBulk_Ours(benchmark::State& state) {
    const cipher::Skipjack skipjack(cipher::CipherKeyFromText(kKey));
    std::vector<std::uint8_t> data = bulkData();
    // The buffer is decrypted in place again and again without having been encrypted first; every
    // pass still covers all 4096 blocks.
    for (auto _ : state) {
        skipjack.decryptBlocks(data.data(), kBulkBlocks);
        benchmark::ClobberMemory();
    }
    setBlockCounters(state, kBulkBlocks);
}
BENCHMARK(BM_DecryptBulk_Ours);

void BM_DecryptBulk_CryptoPP(benchmark::State& state) {
    const CipherKey key = reversedKey(cipher::CipherKeyFromText(kKey));
    CryptoPP::ECB_Mode<CryptoPP::SKIPJACK>::Decryption ecb(key.data(), key.size());
    std::vector<std::uint8_t> data = bulkData();
    for (auto _ : state) {
        ecb.ProcessData(data.data(), data.data(), data.size());
        benchmark::ClobberMemory();
    }
    setBlockCounters(state, kBulkBlocks);
}
BENCHMARK(BM_DecryptBulk_CryptoPP);

// ---- one block at a time, and the key schedule -------------------------------

void BM_EncryptBlock_Ours(benchmark::State& state) {
    const cipher::Skipjack skipjack(cipher::CipherKeyFromText(kKey));
    Block block = kNistPlain;
    for (auto _ : state) {
        // Each call takes the previous result, so the calls depend on one another and cannot be
        // folded into one.
        block = skipjack.encryptBlock(block);
        benchmark::DoNotOptimize(block);
    }
    setBlockCounters(state, 1);
}
BENCHMARK(BM_EncryptBlock_Ours);

void BM_EncryptBlock_CryptoPP(benchmark::State& state) {
    const CipherKey key = reversedKey(cipher::CipherKeyFromText(kKey));
    CryptoPP::SKIPJACK::Encryption theirs(key.data(), key.size());
    Block block = kNistPlain;
    for (auto _ : state) {
        // ProcessBlock works in place on block, again chaining one iteration's output into the
        // next.
        theirs.ProcessBlock(block.data());
        benchmark::DoNotOptimize(block);
    }
    setBlockCounters(state, 1);
}
BENCHMARK(BM_EncryptBlock_CryptoPP);

void BM_KeySchedule_Ours(benchmark::State& state) {
    const CipherKey key = cipher::CipherKeyFromText(kKey);
    for (auto _ : state) {
        // Constructing Skipjack is the timed work here; no block counters are set, so the report
        // shows only time per schedule.
        cipher::Skipjack skipjack(key);
        benchmark::DoNotOptimize(skipjack);
    }
}
BENCHMARK(BM_KeySchedule_Ours);

void BM_KeySchedule_CryptoPP(benchmark::State& state) {
    const CipherKey key = reversedKey(cipher::CipherKeyFromText(kKey));
    for (auto _ : state) {
        CryptoPP::SKIPJACK::Encryption theirs(key.data(), key.size());
        benchmark::DoNotOptimize(theirs);
    }
}
BENCHMARK(BM_KeySchedule_CryptoPP);

} // namespace

int main(int argc, char** argv) {
    // The cipher agreement check runs before benchmark::Initialize, so a mismatch ends the program
    // with failure before any benchmark runs.
    if (!checkSameCipher())
        return EXIT_FAILURE;
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library did not consume makes the program exit with failure.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
