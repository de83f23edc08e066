// The database file layout (see FORMAT.md): a fixed header, then an append-only
// log of checked records. All fields little-endian.
#ifndef LCPPN_FILEFORMAT_H
#define LCPPN_FILEFORMAT_H

#include <stddef.h>
#include <stdint.h>
#include <string>

#include "LNGlobal.h"

namespace lnimpl {
namespace format {

const size_t kMagicSize = 8;
extern const char kMagic[kMagicSize];
const uint16_t kMajorVersion = 1;
const uint16_t kMinorVersion = 0;
const size_t kHeaderSize = 64;

const uint32_t kRecordMagic = 0x314E524Cu;   // "LRN1"
const size_t kRecordHeaderSize = 24;
const uint32_t kMaxPayload = 64u << 20;

enum RecordType : uint8_t { kRecordNote = 1, kRecordFolderAdd = 2 };
enum NoteClass : uint16_t { kClassDocument = 1, kClassFolder = 2, kClassView = 3 };

struct RecordHeader {
    uint8_t type;
    uint32_t noteId;
    uint32_t payloadSize;
    uint32_t payloadCrc;
};

struct FileHeader {
    uint16_t major;
    uint16_t minor;
    unsigned char replicaId[16];
    uint64_t created;   // FILETIME ticks
};

std::string BuildFileHeader(const FileHeader& h);
// LNNOERROR, or the status that says why the bytes are not a header we can read.
LNSTATUS CheckFileHeader(const char* data, size_t size, FileHeader* h);

void PutRecordHeader(char* out, uint8_t type, uint32_t noteId, const char* payload, uint32_t size);
// The same with the payload's check value already known.
void PutRecordHeaderWithCrc(char* out, uint8_t type, uint32_t noteId, uint32_t size, uint32_t payloadCrc);
// TRUE when the magic and the header's own check value are right.
bool ParseRecordHeader(const char* data, RecordHeader* h);
// Header and payload of one record.
void AppendRecord(std::string& out, uint8_t type, uint32_t noteId, const char* payload, uint32_t size);

}  // namespace format
}  // namespace lnimpl

#endif
