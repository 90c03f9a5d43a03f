/*
 * Hashes a namespace identifier followed by a name and shapes the digest into a GUID. NameGuid
 * lays out the 16 namespace bytes, appends the name's bytes as they are, and passes the message to
 * Sha1, which returns 20 bytes. The first 16 become the GUID once the version and variant bits are
 * set. No state is kept between calls, so the result depends on the two arguments alone.
 */
#include "control/typelib/generator/NameGuid.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace typelib::idl {

namespace {

std::array<uint8_t, 20> Sha1(const std::vector<uint8_t>& message)
{
    uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::vector<uint8_t> data = message;
    const uint64_t nBits = static_cast<uint64_t>(message.size()) * 8;
    // Padding fills the last 64-byte block: a 0x80 byte, zeros up to 56 modulo 64, then the 8-byte
    // bit length. A 21-byte message ends as one block; a 56-byte one needs two, since its 57 bytes
    // must grow to 120 first.
    data.push_back(0x80);
    while (data.size() % 64 != 56) data.push_back(0);
    for (int i = 7; i >= 0; --i) data.push_back(static_cast<uint8_t>(nBits >> (i * 8)));
    for (std::size_t block = 0; block < data.size(); block += 64) {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = static_cast<uint32_t>(data[block + 4 * i]) << 24 | static_cast<uint32_t>(data[block + 4 * i + 1]) << 16 |
                   static_cast<uint32_t>(data[block + 4 * i + 2]) << 8 | data[block + 4 * i + 3];
        for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f = 0, k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
            // The shift runs from e back to a, so each value is copied on before it is
            // overwritten.
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<uint8_t, 20> digest{};
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

}  // namespace

GUID NameGuid(const GUID& ns, std::string_view sName)
{
    // The namespace in network byte order, as RFC 4122 hashes it.
    std::vector<uint8_t> message;
    for (int i = 3; i >= 0; --i) message.push_back(static_cast<uint8_t>(ns.Data1 >> (8 * i)));
    for (int i = 1; i >= 0; --i) message.push_back(static_cast<uint8_t>(ns.Data2 >> (8 * i)));
    for (int i = 1; i >= 0; --i) message.push_back(static_cast<uint8_t>(ns.Data3 >> (8 * i)));
    message.insert(message.end(), ns.Data4, ns.Data4 + 8);
    message.insert(message.end(), sName.begin(), sName.end());
    std::array<uint8_t, 20> d = Sha1(message);
    // Byte 6 becomes the high byte of Data3, so its top four bits carry the version: 0xA7 turns
    // into 0x57.
    d[6] = static_cast<uint8_t>((d[6] & 0x0F) | 0x50);  // version 5
    d[8] = static_cast<uint8_t>((d[8] & 0x3F) | 0x80);  // RFC 4122 variant
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(d[0]) << 24 | static_cast<DWORD>(d[1]) << 16 | static_cast<DWORD>(d[2]) << 8 | d[3];
    guid.Data2 = static_cast<WORD>(d[4] << 8 | d[5]);
    guid.Data3 = static_cast<WORD>(d[6] << 8 | d[7]);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = d[8 + i];
    return guid;
}

}  // namespace typelib::idl
