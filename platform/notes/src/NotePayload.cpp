/*
 * Reads and writes the byte layout of a note: an 8-byte head with the class, a zero word and the
 * item count, then for each item a 10-byte head, its name and its value. Parse checks this
 * structure and gives views into the caller's bytes, which must outlive them; FindItem walks the
 * same layout for one name without building a list. PutNoteHead and PutItem fill memory sized
 * beforehand, while BeginNote and AppendItem grow a string with the same bytes. The list helpers
 * work on a single item's value.
 */
#include "NotePayload.h"

#include <string.h>

#include "Bytes.h"
#include "LNGlobal.h"
#include "Utf.h"

namespace lnimpl {
namespace payload {

bool ValidValue(uint16_t type, const char* v, size_t n) {
    switch (type) {
        case LNITEMTYPE_TEXT: {
            if (n < 4) return false;
            uint32_t count = bytes::Get32(v);
            size_t pos = 4;
            // The count needs no limit of its own: each element takes at least 4 bytes, so too
            // large a count runs out of bytes and fails. The texts "ab" and "" make 4 + 4 + 2 + 4
            // = 14 bytes.
            for (uint32_t i = 0; i < count; ++i) {
                if (n - pos < 4) return false;
                uint32_t len = bytes::Get32(v + pos);
                pos += 4;
                if (n - pos < len) return false;
                pos += len;
            }
            return pos == n;
        }
        case LNITEMTYPE_NUMBERS:
        case LNITEMTYPE_DATETIMES: {
            if (n < 4) return false;
            uint64_t count = bytes::Get32(v);
            // count is 64 bits wide so that the product cannot wrap: 0x20000001 * 8 would be 8 in
            // 32 bits.
            return n == 4 + count * 8;
        }
        default:
            return true;   // kept as bytes
    }
}

// On failure noteClass and items may already be partly filled, so use them only after TRUE.
bool Parse(const char* data, size_t size, uint16_t* noteClass, std::vector<ItemView>* items, bool checkValues) {
    if (size < 8) return false;
    *noteClass = bytes::Get16(data);
    uint32_t count = bytes::Get32(data + 4);
    if (count > size / 8) return false;   // every item needs at least its 8-byte head
    items->clear();
    // The test above bounds this: 40 bytes allow at most 5 views, where a count taken as it stands
    // could ask for billions.
    items->reserve(count);
    size_t pos = 8;
    for (uint32_t i = 0; i < count; ++i) {
        // pos never passes size, so these differences cannot wrap.
        if (size - pos < 10) return false;
        ItemView it;
        it.nameSize = bytes::Get16(data + pos);
        it.type = bytes::Get16(data + pos + 2);
        it.flags = bytes::Get16(data + pos + 4);
        it.valueSize = bytes::Get32(data + pos + 6);
        pos += 10;
        if (size - pos < it.nameSize) return false;
        it.name = data + pos;
        pos += it.nameSize;
        if (size - pos < it.valueSize) return false;
        it.value = data + pos;
        pos += it.valueSize;
        if (it.nameSize == 0 || (checkValues && !ValidValue(it.type, it.value, it.valueSize))) return false;
        items->push_back(it);
    }
    return pos == size;
}

bool FindItem(const char* data, size_t size, const char* name, size_t nameSize, ItemView* item) {
    if (size < 8) return false;
    uint32_t count = bytes::Get32(data + 4);
    size_t pos = 8;
    for (uint32_t i = 0; i < count; ++i) {
        if (size - pos < 10) return false;
        const uint16_t itemNameSize = bytes::Get16(data + pos);
        const uint32_t valueSize = bytes::Get32(data + pos + 6);
        if (size - pos - 10 < size_t(itemNameSize) + valueSize) return false;
        if (utf::EqualsAsciiNoCase(data + pos + 10, itemNameSize, name, nameSize)) {
            item->nameSize = itemNameSize;
            item->type = bytes::Get16(data + pos + 2);
            item->flags = bytes::Get16(data + pos + 4);
            item->valueSize = valueSize;
            item->name = data + pos + 10;
            item->value = item->name + itemNameSize;
            return true;
        }
        pos += 10 + size_t(itemNameSize) + valueSize;
    }
    return false;
}

// Exactly itemCount items must be appended after this, or Parse refuses the result.
void BeginNote(std::string& out, uint16_t noteClass, uint32_t itemCount) {
    bytes::Append16(out, noteClass);
    bytes::Append16(out, 0);
    bytes::Append32(out, itemCount);
}

char* PutNoteHead(char* out, uint16_t noteClass, uint32_t itemCount) {
    bytes::Put16(out, noteClass);
    bytes::Put16(out + 2, 0);
    bytes::Put32(out + 4, itemCount);
    return out + kNoteHeadSize;
}

// Checks no bounds: out must have room for 10 + nameSize + valueSize bytes, and nameSize must fit
// in 16 bits.
char* PutItem(char* out, const char* name, size_t nameSize, uint16_t type, uint16_t flags, const char* value,
              size_t valueSize) {
    bytes::Put16(out, uint16_t(nameSize));
    bytes::Put16(out + 2, type);
    bytes::Put16(out + 4, flags);
    bytes::Put32(out + 6, uint32_t(valueSize));
    out += kItemHeadSize;
    // memcpy must not be given a null pointer, even for zero bytes.
    if (nameSize) memcpy(out, name, nameSize);
    out += nameSize;
    if (valueSize) memcpy(out, value, valueSize);
    return out + valueSize;
}

void AppendItem(std::string& out, const char* name, size_t nameSize, uint16_t type, uint16_t flags,
                const char* value, size_t valueSize) {
    bytes::Append16(out, uint16_t(nameSize));
    bytes::Append16(out, type);
    bytes::Append16(out, flags);
    bytes::Append32(out, uint32_t(valueSize));
    out.append(name, nameSize);
    out.append(value, valueSize);
}

uint32_t ListCount(const std::string& value) { return value.size() >= 4 ? bytes::Get32(value.data()) : 0; }

// Changes the count alone; the caller adds or removes elements to match.
void SetListCount(std::string& value, uint32_t count) {
    if (value.size() < 4) value.assign(4, '\0');
    bytes::Put32(&value[0], count);
}

std::string EmptyList() { return std::string(4, '\0'); }

// Each offset is that of the length before the text, not of the text: "ab" and "c" give 4 and 10.
void TextOffsets(const std::string& value, std::vector<uint32_t>* offsets) {
    offsets->clear();
    uint32_t count = ListCount(value);
    offsets->reserve(count);
    size_t pos = 4;
    for (uint32_t i = 0; i < count && pos + 4 <= value.size(); ++i) {
        offsets->push_back(uint32_t(pos));
        pos += 4 + bytes::Get32(value.data() + pos);
    }
}

std::string FirstText(const char* v, size_t n) {
    if (n < 8 || bytes::Get32(v) == 0) return std::string();
    uint32_t len = bytes::Get32(v + 4);
    if (n - 8 < len) return std::string();
    return std::string(v + 8, len);
}

std::vector<std::string> AllTexts(const char* v, size_t n) {
    std::vector<std::string> out;
    if (n < 4) return out;
    uint32_t count = bytes::Get32(v);
    size_t pos = 4;
    // Malformed input ends the loop early, and the texts read so far are returned.
    for (uint32_t i = 0; i < count && n - pos >= 4; ++i) {
        uint32_t len = bytes::Get32(v + pos);
        pos += 4;
        if (n - pos < len) break;
        out.emplace_back(v + pos, len);
        pos += len;
    }
    return out;
}

}  // namespace payload
}  // namespace lnimpl
