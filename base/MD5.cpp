/*
 * Computes the digest piece by piece: input collects in a 64-byte buffer, each full block is mixed
 * into four state words, and finishing pads the tail and writes the state out as 16 bytes. The bit
 * count also yields the buffer's fill level, so a message may be split between calls at any byte.
 * After Final, input is ignored until Init starts over.
 */
#include "base/MD5.h"

#include <algorithm>
#include <cstring>

namespace {

// The 64 additive constants: the integer part of 2^32 * |sin(i + 1)|.
constexpr std::uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The four rounds differ only in their mixing function, the order in which they read the block's
// words (word = (multiplier * step + offset) mod 16) and their rotations.
struct SRound {
    std::uint32_t (*mix)(std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // The step runs on from 0 to 63 without restarting per round. Step 16, the first of the second
    // round, reads word (5 * 16 + 1) % 16 = 1, and the next ones read 6, 11 and 0.
    unsigned multiplier;
    unsigned offset;
    // Used in turn, so step 17 rotates by the second entry of its round, 9 bits.
    unsigned shifts[4];
};

constexpr SRound kRounds[4] = {
    {[](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return (b & c) | (~b & d); }, 1, 0, {7, 12, 17, 22}},
    {[](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return (b & d) | (c & ~d); }, 5, 1, {5, 9, 14, 20}},
    {[](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }, 3, 5, {4, 11, 16, 23}},
    {[](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); }, 7, 0, {6, 10, 15, 21}},
};

// n must be 1 to 31, because a shift of a 32-bit word by 32 is undefined; the table's rotations
// lie between 4 and 23.
std::uint32_t RotateLeft(std::uint32_t x, unsigned n) {
    return (x << n) | (x >> (32 - n));
}

// Words and lengths are little-endian whatever the machine.
std::uint32_t ReadWord(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The lowest byte goes first: 0x67452301 is written as 01 23 45 67.
void WriteWord(unsigned char* p, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(word >> (8 * i));
}

} // namespace

void MD5Context::Init() {
    m_nBitCount = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
    m_bFinished = false;
}

void MD5Context::Update(const unsigned char* pInput, std::size_t nLength) {
    if (m_bFinished)
        return;
    // Taken before the count grows by this call's bytes. After 70 bytes the count is 560, and 560
    // / 8 % 64 gives 6 bytes waiting in the buffer.
    std::size_t nUsed = static_cast<std::size_t>(m_nBitCount / 8 % 64);
    m_nBitCount += static_cast<std::uint64_t>(nLength) * 8;
    while (nLength > 0) {
        const std::size_t nTake = std::min(nLength, sizeof m_buffer - nUsed);
        std::memcpy(m_buffer + nUsed, pInput, nTake);
        nUsed += nTake;
        pInput += nTake;
        nLength -= nTake;
        // A full block is consumed at once, so between calls the buffer holds at most 63 bytes and
        // the next copy has room.
        if (nUsed == sizeof m_buffer) {
            Transform(m_buffer);
            nUsed = 0;
        }
    }
}

void MD5Context::UpdateText(std::string_view text) {
    Update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void MD5Context::Final() {
    if (m_bFinished)
        return;
    // Saved before padding, since the Update calls below add the padding to m_nBitCount as well.
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(m_nBitCount >> (8 * i));
    // A single 1 bit, zeros up to 56 bytes modulo 64, then the length in bits before padding.
    static const unsigned char kPadding[64] = {0x80};
    const std::size_t nUsed = static_cast<std::size_t>(m_nBitCount / 8 % 64);
    // With 3 bytes used, 53 of padding reach 56. With 60 used there is no room for the length, so
    // 60 more run into the next block and stop at its byte 56. The result is 1 to 64 bytes, which
    // kPadding can supply.
    Update(kPadding, nUsed < 56 ? 56 - nUsed : 120 - nUsed);
    // These 8 bytes complete the block, so the last Transform has run before the state is read.
    Update(length, sizeof length);
    for (int i = 0; i < 4; ++i)
        WriteWord(m_digest + 4 * i, m_state[i]);
    // Set last, because Update would otherwise drop the padding and the length.
    m_bFinished = true;
}

std::string MD5Context::GetHexDigest() const {
    if (!m_bFinished)
        return {};
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof m_digest);
    for (unsigned char byte : m_digest) {
        // The high half of the byte comes first, so 0x0a gives "0a".
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0f];
    }
    return hex;
}

void MD5Context::Transform(const unsigned char* pBlock) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = ReadWord(pBlock + 4 * i);
    std::uint32_t a = m_state[0];
    std::uint32_t b = m_state[1];
    std::uint32_t c = m_state[2];
    std::uint32_t d = m_state[3];
    for (unsigned step = 0; step < 64; ++step) {
        const SRound& round = kRounds[step / 16];
        // Unsigned arithmetic wraps modulo 2^32, as the algorithm requires.
        const std::uint32_t sum =
            a + round.mix(b, c, d) + kSineTable[step] + words[(round.multiplier * step + round.offset) % 16];
        // The order matters: each word takes its neighbour's old value, and b changes only after c
        // has received it.
        a = d;
        d = c;
        c = b;
        b += RotateLeft(sum, round.shifts[step % 4]);
    }
    // Added to the earlier state, not stored over it, so that each block's result depends on the
    // blocks before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
