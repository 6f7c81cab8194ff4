// The Skipjack block transform: the published test vector, and the bulk
// functions against block-by-block for every interleave tail.
#include "cipher/Skipjack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace cipher {
namespace {

// Ten key bytes; the reference steps below index them modulo 10.
const CipherKey kNistKey = {0x00, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
const Block kNistPlain = {0x33, 0x22, 0x11, 0x00, 0xdd, 0xcc, 0xbb, 0xaa};
const Block kNistCipher = {0x25, 0x87, 0xca, 0xe2, 0x7a, 0x12, 0xd3, 0x00};

TEST(Skipjack, PublishedTestVector) {
    const Skipjack skipjack(kNistKey);
    EXPECT_EQ(skipjack.encryptBlock(kNistPlain), kNistCipher);
    EXPECT_EQ(skipjack.decryptBlock(kNistCipher), kNistPlain);
}

TEST(Skipjack, PublishedTestVectorThroughBulkFunctions) {
    const Skipjack skipjack(kNistKey);
    Block block = kNistPlain;
    // The bulk functions work in place on raw bytes with a block count, here one 8-byte block.
    skipjack.encryptBlocks(block.data(), 1);
    EXPECT_EQ(block, kNistCipher);
    skipjack.decryptBlocks(block.data(), 1);
    EXPECT_EQ(block, kNistPlain);
}

// Only the ends of the table are pinned; a set of 256 distinct values shows every byte value
// appears exactly once.
TEST(Skipjack, FTableIsThePublishedPermutation) {
    const auto& f = Skipjack::fTable();
    EXPECT_EQ(std::set<int>(f.begin(), f.end()).size(), 256u);
    EXPECT_EQ(f[0], 0xA3);
    EXPECT_EQ(f[1], 0xD7);
    EXPECT_EQ(f[2], 0x09);
    EXPECT_EQ(f[3], 0x83);
    EXPECT_EQ(f[253], 0x59);
    EXPECT_EQ(f[254], 0x2A);
    EXPECT_EQ(f[255], 0x46);
}

TEST(Skipjack, EveryKeyByteMatters) {
    // A key byte that the step tables skipped would leave the result alone.
    const Skipjack base(kNistKey);
    // Flips the lowest bit of each of the ten key bytes in turn against the unchanged base key.
    for (std::size_t j = 0; j < kNistKey.size(); ++j) {
        CipherKey key = kNistKey;
        key[j] ^= 0x01;
        EXPECT_NE(Skipjack(key).encryptBlock(kNistPlain), base.encryptBlock(kNistPlain))
            << "key byte " << j;
    }
}

// Skipjack written straight from its steps, with G computed from F and the
// key bytes each time: an oracle for the folded tables under many keys.
Block referenceEncrypt(const CipherKey& cv, const Block& in) {
    const auto& f = Skipjack::fTable();
    // Four F lookups, each mixed with one key byte; step k uses key bytes 4k to 4k+3 modulo 10, so
    // for k=2 it uses bytes 8, 9, 0 and 1 and the key repeats in a cycle.
    const auto g = [&](int k, unsigned w) {
        const unsigned g1 = w >> 8, g2 = w & 0xFF;
        const unsigned g3 = f[g2 ^ cv[(4 * k) % 10]] ^ g1;
        const unsigned g4 = f[g3 ^ cv[(4 * k + 1) % 10]] ^ g2;
        const unsigned g5 = f[g4 ^ cv[(4 * k + 2) % 10]] ^ g3;
        const unsigned g6 = f[g5 ^ cv[(4 * k + 3) % 10]] ^ g4;
        return g5 << 8 | g6;
    };
    // The block is four big-endian 16-bit words: bytes 0 and 1 form w1, bytes 6 and 7 form w4.
    unsigned w1 = in[0] << 8 | in[1], w2 = in[2] << 8 | in[3];
    unsigned w3 = in[4] << 8 | in[5], w4 = in[6] << 8 | in[7];
    // 32 steps in four runs of eight: k 0..7 and 16..23 take the first form, k 8..15 and 24..31
    // the second; the counter c runs from 1 to 32.
    for (int k = 0; k < 32; ++k) {
        const unsigned c = static_cast<unsigned>(k) + 1;
        const unsigned gw = g(k, w1);
        if ((k / 8) % 2 == 0) {
            // The new w1 mixes the G output, the old w4 and the counter; the other words move down
            // one place, with w2 taking the G output.
            const unsigned n1 = gw ^ w4 ^ c;
            w4 = w3;
            w3 = w2;
            w2 = gw;
            w1 = n1;
        } else {
            // w3 takes the old w1 (before G replaced it) xor w2 xor the counter; w1 takes w4, w4
            // takes the old w3.
            const unsigned n3 = w1 ^ w2 ^ c;
            w1 = w4;
            w4 = w3;
            w3 = n3;
            w2 = gw;
        }
    }
    // The words go back out big-endian, mirroring how they were read.
    Block out;
    const unsigned w[4] = {w1, w2, w3, w4};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(w[i] >> 8);
        out[2 * i + 1] = static_cast<std::uint8_t>(w[i]);
    }
    return out;
}

TEST(Skipjack, ReferenceAgreesWithPublishedVector) {
    EXPECT_EQ(referenceEncrypt(kNistKey, kNistPlain), kNistCipher);
}

TEST(Skipjack, FoldedTablesAgreeWithReferenceUnderManyKeys) {
    // A fixed seed gives the same 300 keys and blocks on every run, so a failing round number can
    // be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        CipherKey key;
        Block plain;
        for (auto& b : key)
            b = static_cast<std::uint8_t>(byte(random));
        for (auto& b : plain)
            b = static_cast<std::uint8_t>(byte(random));
        const Skipjack skipjack(key);
        const Block expected = referenceEncrypt(key, plain);
        // ASSERT stops at the first disagreeing round, so one table fault does not produce
        // hundreds of failures.
        ASSERT_EQ(skipjack.encryptBlock(plain), expected) << "round " << round;
        ASSERT_EQ(skipjack.decryptBlock(expected), plain) << "round " << round;
    }
}

class SkipjackBulk : public ::testing::TestWithParam<std::size_t> {
protected:
    // Random blocks under a random key, with guard bytes after the last block
    // that the bulk functions must leave alone.
    void SetUp() override {
        // Seeded from the block count, so each count gets its own key and data, the same on every
        // run.
        std::mt19937 random(static_cast<unsigned>(GetParam()) + 7);
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : key_)
            b = static_cast<std::uint8_t>(byte(random));
        // 8 bytes per block plus kGuard trailing bytes; the guard bytes are random as well, so a
        // stray write is unlikely to leave them unchanged.
        data_.resize(8 * GetParam() + kGuard);
        for (auto& b : data_)
            b = static_cast<std::uint8_t>(byte(random));
    }

    // Block i starts at byte offset 8*i.
    Block blockAt(const std::vector<std::uint8_t>& data, std::size_t i) const {
        Block block;
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(8 * i), 8, block.begin());
        return block;
    }

    static constexpr std::size_t kGuard = 8;
    CipherKey key_{};
    std::vector<std::uint8_t> data_;
};

TEST_P(SkipjackBulk, EncryptBlocksEqualsBlockByBlock) {
    const std::size_t count = GetParam();
    const Skipjack skipjack(key_);
    std::vector<std::uint8_t> bulk = data_;
    skipjack.encryptBlocks(bulk.data(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(blockAt(bulk, i), skipjack.encryptBlock(blockAt(data_, i))) << "block " << i;
    // The last kGuard bytes must still match the input, showing that nothing was written past
    // count blocks.
    EXPECT_TRUE(std::equal(bulk.end() - kGuard, bulk.end(), data_.end() - kGuard));
}

TEST_P(SkipjackBulk, DecryptBlocksEqualsBlockByBlock) {
    const std::size_t count = GetParam();
    const Skipjack skipjack(key_);
    std::vector<std::uint8_t> bulk = data_;
    skipjack.decryptBlocks(bulk.data(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(blockAt(bulk, i), skipjack.decryptBlock(blockAt(data_, i))) << "block " << i;
    EXPECT_TRUE(std::equal(bulk.end() - kGuard, bulk.end(), data_.end() - kGuard));
}

TEST_P(SkipjackBulk, DecryptBlocksUndoesEncryptBlocks) {
    const std::size_t count = GetParam();
    const Skipjack skipjack(key_);
    std::vector<std::uint8_t> bulk = data_;
    skipjack.encryptBlocks(bulk.data(), count);
    // Zero blocks change nothing, so the inequality is only checked when at least one block was
    // encrypted.
    if (count > 0) {
        EXPECT_NE(bulk, data_);
    }
    skipjack.decryptBlocks(bulk.data(), count);
    EXPECT_EQ(bulk, data_);
}

// Counts 0 to 17: the empty call, a single block and a spread of leftover counts for the bulk
// functions to handle.
INSTANTIATE_TEST_SUITE_P(Counts, SkipjackBulk, ::testing::Range<std::size_t>(0, 18));

} // namespace
} // namespace cipher
