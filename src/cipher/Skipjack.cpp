// Skipjack encryption and decryption: 32 steps of rules A and B, fully
// unrolled, with the G permutation read from key-folded tables, for one block
// or for several blocks interleaved so that their table reads overlap.
#include "cipher/Skipjack.h"

#include <cstring>
#include <utility>

namespace cipher {

namespace {

constexpr std::array<std::uint8_t, 256> kF = {
    0xa3, 0xd7, 0x09, 0x83, 0xf8, 0x48, 0xf6, 0xf4, 0xb3, 0x21, 0x15, 0x78, 0x99, 0xb1, 0xaf, 0xf9,
    0xe7, 0x2d, 0x4d, 0x8a, 0xce, 0x4c, 0xca, 0x2e, 0x52, 0x95, 0xd9, 0x1e, 0x4e, 0x38, 0x44, 0x28,
    0x0a, 0xdf, 0x02, 0xa0, 0x17, 0xf1, 0x60, 0x68, 0x12, 0xb7, 0x7a, 0xc3, 0xe9, 0xfa, 0x3d, 0x53,
    0x96, 0x84, 0x6b, 0xba, 0xf2, 0x63, 0x9a, 0x19, 0x7c, 0xae, 0xe5, 0xf5, 0xf7, 0x16, 0x6a, 0xa2,
    0x39, 0xb6, 0x7b, 0x0f, 0xc1, 0x93, 0x81, 0x1b, 0xee, 0xb4, 0x1a, 0xea, 0xd0, 0x91, 0x2f, 0xb8,
    0x55, 0xb9, 0xda, 0x85, 0x3f, 0x41, 0xbf, 0xe0, 0x5a, 0x58, 0x80, 0x5f, 0x66, 0x0b, 0xd8, 0x90,
    0x35, 0xd5, 0xc0, 0xa7, 0x33, 0x06, 0x65, 0x69, 0x45, 0x00, 0x94, 0x56, 0x6d, 0x98, 0x9b, 0x76,
    0x97, 0xfc, 0xb2, 0xc2, 0xb0, 0xfe, 0xdb, 0x20, 0xe1, 0xeb, 0xd6, 0xe4, 0xdd, 0x47, 0x4a, 0x1d,
    0x42, 0xed, 0x9e, 0x6e, 0x49, 0x3c, 0xcd, 0x43, 0x27, 0xd2, 0x07, 0xd4, 0xde, 0xc7, 0x67, 0x18,
    0x89, 0xcb, 0x30, 0x1f, 0x8d, 0xc6, 0x8f, 0xaa, 0xc8, 0x74, 0xdc, 0xc9, 0x5d, 0x5c, 0x31, 0xa4,
    0x70, 0x88, 0x61, 0x2c, 0x9f, 0x0d, 0x2b, 0x87, 0x50, 0x82, 0x54, 0x64, 0x26, 0x7d, 0x03, 0x40,
    0x34, 0x4b, 0x1c, 0x73, 0xd1, 0xc4, 0xfd, 0x3b, 0xcc, 0xfb, 0x7f, 0xab, 0xe6, 0x3e, 0x5b, 0xa5,
    0xad, 0x04, 0x23, 0x9c, 0x14, 0x51, 0x22, 0xf0, 0x29, 0x79, 0x71, 0x7e, 0xff, 0x8c, 0x0e, 0xe2,
    0x0c, 0xef, 0xbc, 0x72, 0x75, 0x6f, 0x37, 0xa1, 0xec, 0xd3, 0x8e, 0x62, 0x8b, 0x86, 0x10, 0xe8,
    0x08, 0x77, 0x11, 0xbe, 0x92, 0x4f, 0x24, 0xc5, 0x32, 0x36, 0x9d, 0xcf, 0xf3, 0xa6, 0xbb, 0xac,
    0x5e, 0x6c, 0xa9, 0x13, 0x57, 0x25, 0xb5, 0xe3, 0xbd, 0xa8, 0x3a, 0x01, 0x05, 0x59, 0x2a, 0x46,
};

using Tables = std::array<std::array<std::uint8_t, 256>, 10>;

// kFXor[s][x] = F[x ^ s] for the 16 values s of a key byte's low four bits.
// A key byte's high four bits then only reorder 16-byte runs, so a folded
// table is 16 copies of 16 bytes.
constexpr auto kFXor = [] {
    std::array<std::array<std::uint8_t, 256>, 16> t{};
    for (unsigned s = 0; s < 16; ++s)
        for (unsigned x = 0; x < 256; ++x)
            t[s][x] = kF[x ^ s];
    return t;
}();

// Blocks run side by side in the bulk functions. Each step's four table reads
// depend on one another, so one block leaves the core mostly waiting; more
// blocks keep it busy until their words no longer fit in the registers
// (measured here: 5 beat 4 and 8 on 4096 blocks and on the 10 blocks of a
// 60-character text).
constexpr std::size_t kLanes = 5;

// The G permutation of step K: four table reads, each depending on the last.
template <int K> inline unsigned g(const Tables& t, unsigned w) {
    const unsigned g1 = w >> 8;
    const unsigned g2 = w & 0xFF;
    const unsigned g3 = t[(4 * K) % 10][g2] ^ g1;
    const unsigned g4 = t[(4 * K + 1) % 10][g3] ^ g2;
    const unsigned g5 = t[(4 * K + 2) % 10][g4] ^ g3;
    const unsigned g6 = t[(4 * K + 3) % 10][g5] ^ g4;
    return g5 << 8 | g6;
}

template <int K> inline unsigned gInverse(const Tables& t, unsigned w) {
    const unsigned g5 = w >> 8;
    const unsigned g6 = w & 0xFF;
    const unsigned g4 = t[(4 * K + 3) % 10][g5] ^ g6;
    const unsigned g3 = t[(4 * K + 2) % 10][g4] ^ g5;
    const unsigned g2 = t[(4 * K + 1) % 10][g3] ^ g4;
    const unsigned g1 = t[(4 * K) % 10][g2] ^ g3;
    return g1 << 8 | g2;
}

constexpr bool ruleA(int k) {
    return (k / 8) % 2 == 0;
}

// The words of N blocks; every word is kept below 0x10000.
template <std::size_t N> struct State {
    unsigned w1[N], w2[N], w3[N], w4[N];

    void load(const std::uint8_t* data) {
        for (std::size_t b = 0; b < N; ++b) {
            const std::uint8_t* p = data + 8 * b;
            w1[b] = static_cast<unsigned>(p[0] << 8 | p[1]);
            w2[b] = static_cast<unsigned>(p[2] << 8 | p[3]);
            w3[b] = static_cast<unsigned>(p[4] << 8 | p[5]);
            w4[b] = static_cast<unsigned>(p[6] << 8 | p[7]);
        }
    }
    void store(std::uint8_t* data) const {
        for (std::size_t b = 0; b < N; ++b) {
            std::uint8_t* p = data + 8 * b;
            const unsigned w[4] = {w1[b], w2[b], w3[b], w4[b]};
            for (int i = 0; i < 4; ++i) {
                p[2 * i] = static_cast<std::uint8_t>(w[i] >> 8);
                p[2 * i + 1] = static_cast<std::uint8_t>(w[i]);
            }
        }
    }
};

template <int K, std::size_t N> inline void encryptStep(const Tables& t, State<N>& s) {
    constexpr unsigned c = K + 1;
#pragma GCC unroll 8
    for (std::size_t b = 0; b < N; ++b) {
        const unsigned gw = g<K>(t, s.w1[b]);
        if constexpr (ruleA(K)) {
            const unsigned w4 = s.w4[b];
            s.w4[b] = s.w3[b];
            s.w3[b] = s.w2[b];
            s.w2[b] = gw;
            s.w1[b] = gw ^ w4 ^ c;
        } else {
            const unsigned w1 = s.w1[b];
            s.w1[b] = s.w4[b];
            s.w4[b] = s.w3[b];
            s.w3[b] = w1 ^ s.w2[b] ^ c;
            s.w2[b] = gw;
        }
    }
}

template <int K, std::size_t N> inline void decryptStep(const Tables& t, State<N>& s) {
    constexpr unsigned c = K + 1;
#pragma GCC unroll 8
    for (std::size_t b = 0; b < N; ++b) {
        const unsigned gw = gInverse<K>(t, s.w2[b]);
        if constexpr (ruleA(K)) {
            const unsigned w1 = s.w1[b];
            const unsigned w2 = s.w2[b];
            s.w1[b] = gw;
            s.w2[b] = s.w3[b];
            s.w3[b] = s.w4[b];
            s.w4[b] = w1 ^ w2 ^ c;
        } else {
            const unsigned w1 = s.w1[b];
            s.w1[b] = gw;
            s.w2[b] = gw ^ s.w3[b] ^ c;
            s.w3[b] = s.w4[b];
            s.w4[b] = w1;
        }
    }
}

template <std::size_t N, int... K>
inline void encryptAll(const Tables& t, State<N>& s, std::integer_sequence<int, K...>) {
    (encryptStep<K>(t, s), ...);
}

template <std::size_t N, int... K>
inline void decryptAll(const Tables& t, State<N>& s, std::integer_sequence<int, K...>) {
    (decryptStep<31 - K>(t, s), ...);
}

template <std::size_t N> inline void encryptN(const Tables& t, std::uint8_t* data) {
    State<N> s;
    s.load(data);
    encryptAll(t, s, std::make_integer_sequence<int, 32>{});
    s.store(data);
}

template <std::size_t N> inline void decryptN(const Tables& t, std::uint8_t* data) {
    State<N> s;
    s.load(data);
    decryptAll(t, s, std::make_integer_sequence<int, 32>{});
    s.store(data);
}

// The kernels for the 1 to kLanes - 1 blocks left after the full groups, so
// that a tail runs interleaved too.
struct Tails {
    using Kernel = void (*)(const Tables&, std::uint8_t*);
    std::array<Kernel, kLanes> encrypt;
    std::array<Kernel, kLanes> decrypt;
};

template <std::size_t... N> constexpr Tails makeTails(std::index_sequence<N...>) {
    return {{nullptr, &encryptN<N + 1>...}, {nullptr, &decryptN<N + 1>...}};
}

constexpr Tails kTails = makeTails(std::make_index_sequence<kLanes - 1>{});

} // namespace

Skipjack::Skipjack(const CipherKey& key) {
    // tables_[j][16i + r] = F[(16i + r) ^ cv(j)] = kFXor[low][16(i ^ high) + r]
    for (std::size_t j = 0; j < tables_.size(); ++j) {
        const unsigned low = key[j] & 0x0F;
        const unsigned high = key[j] >> 4;
        for (unsigned i = 0; i < 16; ++i)
            std::memcpy(&tables_[j][16 * i], &kFXor[low][16 * (i ^ high)], 16);
    }
}

const std::array<std::uint8_t, 256>& Skipjack::fTable() {
    return kF;
}

Block Skipjack::encryptBlock(const Block& in) const {
    Block out = in;
    encryptN<1>(tables_, out.data());
    return out;
}

Block Skipjack::decryptBlock(const Block& in) const {
    Block out = in;
    decryptN<1>(tables_, out.data());
    return out;
}

void Skipjack::encryptBlocks(std::uint8_t* data, std::size_t count) const {
    for (; count >= kLanes; count -= kLanes, data += 8 * kLanes)
        encryptN<kLanes>(tables_, data);
    if (count > 0)
        kTails.encrypt[count](tables_, data);
}

void Skipjack::decryptBlocks(std::uint8_t* data, std::size_t count) const {
    for (; count >= kLanes; count -= kLanes, data += 8 * kLanes)
        decryptN<kLanes>(tables_, data);
    if (count > 0)
        kTails.decrypt[count](tables_, data);
}

} // namespace cipher
