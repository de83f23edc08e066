// The value of one item, kept in its stored encoding so that copying a note
// copies bytes.
#ifndef LCPPN_ITEMBODY_H
#define LCPPN_ITEMBODY_H

#include <stdint.h>
#include <string>
#include <vector>

#include "RefCounted.h"

namespace lnimpl {

class NoteBody;

class ItemBody : public RefCounted {
public:
    ItemBody(const std::string& name, uint16_t type, const std::string& value);
    ~ItemBody();

    std::string name;    // UTF-8; empty for a free-standing item
    uint16_t type;
    uint16_t flags;
    std::string value;
    NoteBody* owner;     // the note holding the item, told of changes; not counted

    // Call after changing value.
    void Changed();
    // Offset of text element i (text lists), from a cache rebuilt after changes.
    uint32_t TextOffset(uint32_t index);

private:
    std::vector<uint32_t> offsets_;
    bool offsetsValid_;
};

}  // namespace lnimpl

#endif
