/*
 * Turns stored registry values into inputs and back. Listing walks a key's tree into a vector, and
 * a value's position there becomes its number in the inputs. Seeds encode each listed value
 * unchanged, shaping alters the type or four data bytes, and applying writes the result to the
 * registry. The list has to stay as it was between making inputs and applying them, or the numbers
 * name other values.
 */
#include "RegistryValues.h"

#include <algorithm>
#include <utility>

namespace fuzz {

void ListStoredValues(const CString& strKey, size_t reader, std::vector<StoredValue>& values)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD cchName = 256, type = 0, cbData = 0;
        // With no data buffer the call only reports type and size; the query below then fills a
        // buffer of that size.
        if (::RegEnumValueW(hKey, i, name, &cchName, nullptr, &type, nullptr, &cbData) != ERROR_SUCCESS)
            break;
        StoredValue value{strKey, name, type, Bytes(cbData), reader};
        ::RegQueryValueExW(hKey, name, nullptr, &type, value.data.data(), &cbData);
        values.push_back(value);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD cchName = 256;
        if (::RegEnumKeyExW(hKey, i, name, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ListStoredValues(strKey + L"\\" + name, reader, values);
    }
    ::RegCloseKey(hKey);
}

void SetStoredValue(const StoredValue& value, DWORD type, const Bytes& data)
{
    HKEY hKey = nullptr;
    // Creates the key if it is gone, which a restore relies on after deleting the whole tree.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, value.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExW(hKey, value.name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    ::RegCloseKey(hKey);
}

void RestoreStoredValues(const CString& strKey, const std::vector<StoredValue>& values)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, strKey);
    for (const StoredValue& value : values)
        RestoreStoredValue(value);
}

std::vector<Bytes> StoredValueSeeds(const std::vector<StoredValue>& values)
{
    std::vector<Bytes> seeds;
    for (size_t i = 0; i < values.size(); ++i) {
        // The number goes low byte first: value 300 becomes 0x2C, 0x01.
        Bytes seed = {static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), static_cast<BYTE>(values[i].type)};
        seed.insert(seed.end(), values[i].data.begin(), values[i].data.end());
        seeds.push_back(seed);
    }
    return seeds;
}

const StoredValue* ApplyStoredValueInput(const std::vector<StoredValue>& values, const Bytes& input)
{
    if (input.size() < 3 || values.empty())
        return nullptr;
    // The modulo makes any two bytes name a value: with 40 values, 300 picks number 20. The
    // returned pointer refers into the vector.
    const StoredValue& value = values[(input[0] | (input[1] << 8)) % values.size()];
    // Exactly three bytes store an empty value.
    SetStoredValue(value, input[2], Bytes(input.begin() + 3, input.end()));
    return &value;
}

void ShapeStoredValueInput(Rng& rng, Bytes& input)
{
    if (input.size() < 3)
        return;
    static const BYTE kTypes[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD};
    // The offset bound keeps all four bytes inside the input: 20 bytes allow offsets 3 to 16, and
    // 7 allow only 3.
    if (rng.OneIn(2))
        input[2] = kTypes[rng.Below(sizeof(kTypes))];
    else if (input.size() >= 7)
        Put32(input, 3 + rng.Below(std::min<size_t>(input.size() - 6, 64)), EdgeValue(rng, Get32(input, 3)));
}

Target StoredValueTarget(const char* pszName, const std::vector<StoredValue>* pValues, std::function<void()> setUp,
                         std::function<void()> tearDown, std::function<Outcome(const Bytes&)> run, unsigned cost)
{
    Target target;
    target.name = pszName;
    target.setUp = std::move(setUp);
    target.tearDown = std::move(tearDown);
    // Captures the pointer because setUp fills the list later; the vector must outlive the target.
    target.seeds = [pValues] { return StoredValueSeeds(*pValues); };
    target.run = std::move(run);
    target.shape = ShapeStoredValueInput;
    target.cost = cost;
    // A valid input writes back what was saved: two of the same reader give it the same data.
    target.sameData = [pValues](const Bytes& a, const Bytes& b) {
        const std::vector<StoredValue>& values = *pValues;
        if (a.size() < 2 || b.size() < 2 || values.empty())
            return false;
        return values[(a[0] | (a[1] << 8)) % values.size()].reader == values[(b[0] | (b[1] << 8)) % values.size()].reader;
    };
    return target;
}

}  // namespace fuzz
