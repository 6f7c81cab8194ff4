// The 64-bit Skipjack block transform under an 80-bit key, with the key
// folded into per-key-byte tables so that many blocks can be run quickly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cipher {

// cv(0) .. cv(9); cv(0) is the first key byte of the published algorithm.
using CipherKey = std::array<std::uint8_t, 10>;
// b0 .. b7; w1 = b0·256 + b1, …, w4 = b6·256 + b7.
using Block = std::array<std::uint8_t, 8>;

class Skipjack {
public:
    explicit Skipjack(const CipherKey& key);

    Block encryptBlock(const Block& in) const;
    Block decryptBlock(const Block& in) const;

    // count blocks of 8 bytes each, in place; several blocks run side by side.
    void encryptBlocks(std::uint8_t* data, std::size_t count) const;
    void decryptBlocks(std::uint8_t* data, std::size_t count) const;

    // The F table of the published algorithm.
    static const std::array<std::uint8_t, 256>& fTable();

private:
    // tables_[j][x] = F[x ^ cv(j)]. Step k's G permutation uses the tables
    // j = (4k + i) mod 10 for i = 0..3; the key bytes repeat every five steps,
    // so ten tables (2.5 KB) cover all 32 steps and stay in the L1 cache.
    std::array<std::array<std::uint8_t, 256>, 10> tables_{};
};

} // namespace cipher
