#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The MD5 message digest (RFC 1321): the digest of a signed text's signature line, which tells
// whether a file that the system wrote was changed afterwards.
class MD5Context {
public:
    MD5Context() { Init(); }

    // Starts a new digest.
    void Init();
    // Feeds bytes; nothing happens once the digest is finished.
    void Update(const unsigned char* pInput, std::size_t nLength);
    // Feeds the characters of a text (UTF-8 bytes, no terminator).
    void UpdateText(std::string_view text);
    // Pads, appends the length and finishes the digest; a second call does nothing.
    void Final();
    // The finished digest as 32 lower-case hexadecimal digits; empty while it is not finished.
    std::string GetHexDigest() const;

    bool IsFinished() const { return m_bFinished; }

private:
    // One 64-byte block into the state.
    void Transform(const unsigned char* pBlock);

    std::uint64_t m_nBitCount = 0;
    std::uint32_t m_state[4] = {};
    unsigned char m_buffer[64] = {};
    unsigned char m_digest[16] = {};
    bool m_bFinished = false;
};
