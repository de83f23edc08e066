// Little-endian fields of the file format, whatever the machine.
#ifndef LCPPN_BYTES_H
#define LCPPN_BYTES_H

#include <stdint.h>
#include <string.h>
#include <string>

namespace lnimpl {
namespace bytes {

// Each byte goes through unsigned char first, since a plain char of 0x80 or more could be
// sign-extended into the upper bits. The bytes 34 12 give 0x1234. The caller must have two
// readable bytes at p; no alignment is needed.
inline uint16_t Get16(const char* p) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}
inline uint32_t Get32(const char* p) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    // The widening comes before the shift: a top byte of 0x80 or more, shifted by 24 as an int,
    // would run into the sign bit.
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
inline uint64_t Get64(const char* p) { return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32; }

inline void Put16(char* p, uint16_t v) { p[0] = char(v); p[1] = char(v >> 8); }
inline void Put32(char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i)); }
inline void Put64(char* p, uint64_t v) { Put32(p, uint32_t(v)); Put32(p + 4, uint32_t(v >> 32)); }

inline void Append16(std::string& s, uint16_t v) { char b[2]; Put16(b, v); s.append(b, 2); }
inline void Append32(std::string& s, uint32_t v) { char b[4]; Put32(b, v); s.append(b, 4); }
inline void Append64(std::string& s, uint64_t v) { char b[8]; Put64(b, v); s.append(b, 8); }

// memcpy moves the bit pattern unchanged, where a pointer cast would break the aliasing rules.
inline uint64_t DoubleBits(double d) { uint64_t u; memcpy(&u, &d, 8); return u; }
inline double BitsDouble(uint64_t u) { double d; memcpy(&d, &u, 8); return d; }

}  // namespace bytes
}  // namespace lnimpl

#endif
