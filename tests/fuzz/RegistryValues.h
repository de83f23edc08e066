#pragma once
// Values a reader saved below a registry key, as the registry targets feed
// them back one at a time: each input names a value, gives it a type and
// new bytes, and the reader loads with that one value changed.

#include "FuzzTarget.h"

#include <afx.h>

namespace fuzz {

struct StoredValue {
    CString key;                          // relative to HKEY_CURRENT_USER
    CString name;
    DWORD type;
    Bytes data;
    size_t reader;                        // the target's own number for who wrote it
};

// Every value below the key and its sub-keys, with their types and bytes.
void ListStoredValues(const CString& strKey, size_t reader, std::vector<StoredValue>& values);
void SetStoredValue(const StoredValue& value, DWORD type, const Bytes& data);
inline void RestoreStoredValue(const StoredValue& value) { SetStoredValue(value, value.type, value.data); }
// The key's tree as it was listed: what a later save wrote or added below
// it goes, so that the next input starts from the same values.
void RestoreStoredValues(const CString& strKey, const std::vector<StoredValue>& values);

// An input: the value's number (two bytes), its type (one), its bytes.
std::vector<Bytes> StoredValueSeeds(const std::vector<StoredValue>& values);
// The value an input names, set as the input gives it; NULL for an input
// too short to name one.
const StoredValue* ApplyStoredValueInput(const std::vector<StoredValue>& values, const Bytes& input);
// The type byte and the numbers at the start of the bytes are where
// readers decide.
void ShapeStoredValueInput(Rng& rng, Bytes& input);

// A target whose inputs are the values listed in *pValues by setUp.
Target StoredValueTarget(const char* pszName, const std::vector<StoredValue>* pValues, std::function<void()> setUp,
                         std::function<void()> tearDown, std::function<Outcome(const Bytes&)> run,
                         unsigned cost = 1);

}  // namespace fuzz
