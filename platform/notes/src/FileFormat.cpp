/*
 * Builds and checks the bytes of the file header and of the record headers in the log. Writers
 * fill the fields first and add the check value last, because it covers the bytes before it;
 * readers verify it before they hand out fields. Nothing here does file access: callers supply and
 * receive memory.
 */
#include "FileFormat.h"

#include <string.h>

#include "Bytes.h"
#include "Crc32.h"

namespace lnimpl {
namespace format {

// 0x89 and CR LF SUB catch files mangled by text-mode copies.
const char kMagic[kMagicSize] = {'\x89', 'L', 'N', 'S', 'F', '\r', '\n', '\x1A'};

// Bytes 40 to 59 stay zero and are still covered by the check value at 60.
std::string BuildFileHeader(const FileHeader& h) {
    std::string s(kHeaderSize, '\0');
    memcpy(&s[0], kMagic, kMagicSize);
    bytes::Put16(&s[8], h.major);
    bytes::Put16(&s[10], h.minor);
    bytes::Put32(&s[12], uint32_t(kHeaderSize));
    memcpy(&s[16], h.replicaId, 16);
    bytes::Put64(&s[32], h.created);
    bytes::Put32(&s[60], crc32::Of(s.data(), 60));
    return s;
}

// The version is tested before the full length and the check value, so a newer file is reported as
// newer even if its header differs. h may be null and is filled only on success.
LNSTATUS CheckFileHeader(const char* data, size_t size, FileHeader* h) {
    if (size == 0) return LNERR_FILE_EMPTY;
    // A file shorter than the magic is compared as far as it goes: 5 matching bytes give
    // LNERR_TRUNCATED, not LNERR_NOT_A_DATABASE.
    size_t m = size < kMagicSize ? size : kMagicSize;
    if (memcmp(data, kMagic, m) != 0) return LNERR_NOT_A_DATABASE;
    if (size < 12) return LNERR_TRUNCATED;
    uint16_t major = bytes::Get16(data + 8);
    if (major > kMajorVersion) return LNERR_NEWER_VERSION;
    if (major == 0) return LNERR_DAMAGED;
    if (size < kHeaderSize) return LNERR_TRUNCATED;
    if (bytes::Get32(data + 60) != crc32::Of(data, 60) || bytes::Get32(data + 12) != kHeaderSize)
        return LNERR_DAMAGED;
    if (h) {
        h->major = major;
        h->minor = bytes::Get16(data + 10);
        memcpy(h->replicaId, data + 16, 16);
        h->created = bytes::Get64(data + 32);
    }
    return LNNOERROR;
}

void PutRecordHeader(char* out, uint8_t type, uint32_t noteId, const char* payload, uint32_t size) {
    PutRecordHeaderWithCrc(out, type, noteId, size, crc32::Of(payload, size));
}

// out must have room for kRecordHeaderSize bytes.
void PutRecordHeaderWithCrc(char* out, uint8_t type, uint32_t noteId, uint32_t size, uint32_t payloadCrc) {
    bytes::Put32(out, kRecordMagic);
    out[4] = char(type);
    out[5] = out[6] = out[7] = 0;
    bytes::Put32(out + 8, noteId);
    bytes::Put32(out + 12, size);
    bytes::Put32(out + 16, payloadCrc);
    bytes::Put32(out + 20, crc32::Of(out, 20));
}

// Needs 24 readable bytes. The payload's own check value is only passed on, not verified.
bool ParseRecordHeader(const char* data, RecordHeader* h) {
    if (bytes::Get32(data) != kRecordMagic) return false;
    if (bytes::Get32(data + 20) != crc32::Of(data, 20)) return false;
    h->type = uint8_t(data[4]);
    h->noteId = bytes::Get32(data + 8);
    h->payloadSize = bytes::Get32(data + 12);
    h->payloadCrc = bytes::Get32(data + 16);
    return h->payloadSize <= kMaxPayload;
}

// payload must not point into out, since the first append may move its storage.
void AppendRecord(std::string& out, uint8_t type, uint32_t noteId, const char* payload, uint32_t size) {
    char head[kRecordHeaderSize];
    PutRecordHeader(head, type, noteId, payload, size);
    out.append(head, kRecordHeaderSize);
    out.append(payload, size);
}

}  // namespace format
}  // namespace lnimpl
