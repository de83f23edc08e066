// CRC-32C (Castagnoli) of the file's records: the processor computes it where it
// can (SSE4.2), so checking every byte of a database costs little.
#ifndef LCPPN_CRC32_H
#define LCPPN_CRC32_H

#include <stddef.h>
#include <stdint.h>

namespace lnimpl {
namespace crc32 {

uint32_t Update(uint32_t crc, const void* data, size_t size);
inline uint32_t Of(const void* data, size_t size) { return Update(0, data, size); }
// The table-driven form, the same values everywhere; for tests of the fast path.
uint32_t UpdatePortable(uint32_t crc, const void* data, size_t size);
// Copies size bytes from src to out (not overlapping) and returns the check
// value of them: one pass over bytes that are read to be checked.
uint32_t CopyOf(void* out, const void* src, size_t size);

}  // namespace crc32
}  // namespace lnimpl

#endif
