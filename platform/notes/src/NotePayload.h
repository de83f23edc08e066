// The payload of a note record: class, then the items with their encoded values.
#ifndef LCPPN_NOTEPAYLOAD_H
#define LCPPN_NOTEPAYLOAD_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace lnimpl {
namespace payload {

struct ItemView {
    const char* name;
    uint16_t nameSize;
    uint16_t type;
    uint16_t flags;
    const char* value;
    uint32_t valueSize;
};

// Checks the whole payload, values of the known types included (unless
// checkValues is FALSE: bytes that passed this check before). FALSE when malformed.
bool Parse(const char* data, size_t size, uint16_t* noteClass, std::vector<ItemView>* items, bool checkValues = true);
bool ValidValue(uint16_t type, const char* value, size_t size);
// The first item of the name (ASCII case ignored) in a payload that passed
// Parse before; FALSE when there is none or the item heads do not add up.
bool FindItem(const char* data, size_t size, const char* name, size_t nameSize, ItemView* item);

void BeginNote(std::string& out, uint16_t noteClass, uint32_t itemCount);
// The same into memory of the right size; each returns where the next part goes.
const size_t kNoteHeadSize = 8;
const size_t kItemHeadSize = 10;
char* PutNoteHead(char* out, uint16_t noteClass, uint32_t itemCount);
char* PutItem(char* out, const char* name, size_t nameSize, uint16_t type, uint16_t flags, const char* value,
              size_t valueSize);
void AppendItem(std::string& out, const char* name, size_t nameSize, uint16_t type, uint16_t flags,
                const char* value, size_t valueSize);

// Values of the list types: a count, then the elements.
uint32_t ListCount(const std::string& value);
void SetListCount(std::string& value, uint32_t count);
std::string EmptyList();
// The byte offsets of the elements of a text list (valid value assumed).
void TextOffsets(const std::string& value, std::vector<uint32_t>* offsets);
// The first value of a text list item, or "" when there is none.
std::string FirstText(const char* value, size_t size);
std::vector<std::string> AllTexts(const char* value, size_t size);

}  // namespace payload
}  // namespace lnimpl

#endif
