/*
 * Computes CRC-32C either eight bytes at a time through tables or with the SSE4.2 instructions,
 * chosen once at run time by asking the processor. Both ways start from the complement of the
 * value passed in and return the complement of the result, so a check can go on over several
 * pieces: the value of one piece is passed in with the next. Copying and checking can share one
 * pass over the data.
 */
#include "Crc32.h"

#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define LCPPN_CRC_SSE42 1
#endif

namespace lnimpl {
namespace crc32 {

namespace {

const uint32_t kPolynomial = 0x82F63B78u;   // CRC-32C, reflected

// t[0][i] is the step for one byte i; t[s][i] is the same byte followed by s zero bytes. That lets
// eight bytes be looked up separately and joined by XOR.
struct Tables {
    uint32_t t[8][256];
    Tables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const Tables& GetTables() {
    // Built on first use; the language makes threads that arrive meanwhile wait until the tables
    // are complete.
    static const Tables tables;
    return tables;
}

#ifdef LCPPN_CRC_SSE42
bool HasSse42() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (c & bit_SSE4_2) != 0;
}

// The target attribute allows the SSE4.2 instructions in this function alone, so it may run only
// after HasSse42 has returned true.
__attribute__((target("sse4.2"))) uint32_t UpdateSse42(uint32_t crc, const unsigned char* p, size_t size) {
    uint32_t c = ~crc;
#if defined(__x86_64__)
    uint64_t c64 = c;
    while (size >= 8) {
        uint64_t v;
        memcpy(&v, p, 8);
        c64 = __builtin_ia32_crc32di(c64, v);
        p += 8;
        size -= 8;
    }
    c = uint32_t(c64);
#endif
    while (size >= 4) {
        uint32_t v;
        memcpy(&v, p, 4);
        c = __builtin_ia32_crc32si(c, v);
        p += 4;
        size -= 4;
    }
    while (size--) c = __builtin_ia32_crc32qi(c, *p++);
    return ~c;
}

__attribute__((target("sse4.2"))) uint32_t CopySse42(unsigned char* out, const unsigned char* p, size_t size) {
    uint32_t c = ~0u;
#if defined(__x86_64__)
    uint64_t c64 = c;
    while (size >= 8) {
        uint64_t v;
        memcpy(&v, p, 8);
        // The value loaded once is both stored and checked, so the result describes the bytes in
        // out even if the source changes during the copy.
        memcpy(out, &v, 8);
        c64 = __builtin_ia32_crc32di(c64, v);
        p += 8;
        out += 8;
        size -= 8;
    }
    c = uint32_t(c64);
#endif
    while (size >= 4) {
        uint32_t v;
        memcpy(&v, p, 4);
        memcpy(out, &v, 4);
        c = __builtin_ia32_crc32si(c, v);
        p += 4;
        out += 4;
        size -= 4;
    }
    while (size--) {
        *out++ = *p;
        c = __builtin_ia32_crc32qi(c, *p++);
    }
    return ~c;
}
#endif

}  // namespace

uint32_t UpdatePortable(uint32_t crc, const void* data, size_t size) {
    const Tables& tb = GetTables();
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    while (size >= 8) {
        // The running value is folded into the first four bytes. Byte 0 still has seven bytes
        // after it and so uses t[7]; byte 7 has none and uses t[0].
        uint32_t lo = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        c = tb.t[7][lo & 0xFF] ^ tb.t[6][(lo >> 8) & 0xFF] ^ tb.t[5][(lo >> 16) & 0xFF] ^ tb.t[4][lo >> 24] ^
            tb.t[3][p[4]] ^ tb.t[2][p[5]] ^ tb.t[1][p[6]] ^ tb.t[0][p[7]];
        p += 8;
        size -= 8;
    }
    while (size--) c = tb.t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t CopyOf(void* out, const void* src, size_t size) {
#ifdef LCPPN_CRC_SSE42
    static const bool fast = HasSse42();
    if (fast) return CopySse42(static_cast<unsigned char*>(out), static_cast<const unsigned char*>(src), size);
#endif
    // memcpy must not be given null pointers even for no bytes, hence the test. The check then
    // runs over out, the bytes the caller will use.
    if (size) memcpy(out, src, size);
    return UpdatePortable(0, out, size);
}

uint32_t Update(uint32_t crc, const void* data, size_t size) {
#ifdef LCPPN_CRC_SSE42
    static const bool fast = HasSse42();
    if (fast) return UpdateSse42(crc, static_cast<const unsigned char*>(data), size);
#endif
    return UpdatePortable(crc, data, size);
}

}  // namespace crc32
}  // namespace lnimpl
