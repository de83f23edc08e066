// The grid's column arrangement and column chooser state in the registry.
// Collections are stored as the image a storing archive writes for them: a
// count (16 bits, or 0xFFFF and 32 bits), then 32-bit entries.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridColumnChooser.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"

#include <vector>

namespace grid_state_impl {

using Bytes = std::vector<BYTE>;

// The longest side of a stored chooser rectangle (a window's range).
const long long kMaxChooserSide = 0x7FFF;

// The low byte goes first: 0x01020304 is stored as 04 03 02 01, and -1 as four FF bytes.
// ImageReader::Read32 undoes this order, so the two must change together.
void Put32(Bytes& bytes, DWORD dw)
{
    for (int i = 0; i < 4; i++)
        bytes.push_back((BYTE)(dw >> (8 * i)));
}

void PutCount(Bytes& bytes, size_t nCount)
{
    // The value 0xFFFF marks the long form, so a count of exactly 65535 must take it too. 3
    // becomes 03 00, while 70000 (0x11170) becomes FF FF 70 11 01 00.
    if (nCount < 0xFFFF) {
        bytes.push_back((BYTE)(nCount & 0xFF));
        bytes.push_back((BYTE)(nCount >> 8));
    } else {
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        Put32(bytes, (DWORD)nCount);
    }
}

Bytes IntsImage(const std::vector<int>& values)
{
    Bytes bytes;
    PutCount(bytes, values.size());
    for (int n : values)
        Put32(bytes, (DWORD)n);
    return bytes;
}

Bytes PairsImage(const std::vector<std::pair<int, int>>& values)
{
    Bytes bytes;
    // The count is of pairs, not of ints: two pairs give a count of 2 and 16 bytes after it. The
    // reader has to pass 2 as nPerEntry to get the same size.
    PutCount(bytes, values.size());
    for (const auto& entry : values) {
        Put32(bytes, (DWORD)entry.first);
        Put32(bytes, (DWORD)entry.second);
    }
    return bytes;
}

// Reads an image of nPerEntry-int entries; FALSE for any other size.
class ImageReader {
public:
    ImageReader(const BYTE* pData, UINT nBytes) : m_pData(pData), m_nBytes(nBytes) {}
    // Reads the count in either form, then the entries as one flat list. It has to be called on a
    // fresh reader, as it goes on from m_nPos.
    BOOL ReadInts(std::vector<int>& values, size_t nPerEntry)
    {
        DWORD dwCount = 0;
        WORD wCount = 0;
        if (!Read16(wCount))
            return FALSE;
        dwCount = wCount;
        if (wCount == 0xFFFF && !Read32(dwCount))
            return FALSE;
        // The rest must match the count exactly, neither short nor long; with nPerEntry 2, a count
        // of 3 needs 24 bytes. The product is taken in 64 bits so that a huge damaged count cannot
        // wrap round to a small size. Past this check the Read32 calls below cannot run out of
        // data, which is why their result is not looked at.
        if ((UINT64)(m_nBytes - m_nPos) != (UINT64)dwCount * nPerEntry * 4)
            return FALSE;
        values.clear();
        for (size_t i = 0; i < (size_t)dwCount * nPerEntry; i++) {
            DWORD dw = 0;
            Read32(dw);
            values.push_back((int)dw);
        }
        return TRUE;
    }

private:
    BOOL Read16(WORD& w)
    {
        // m_nPos moves only after a successful check and so never passes m_nBytes; the unsigned
        // subtraction cannot wrap.
        if (m_nBytes - m_nPos < 2)
            return FALSE;
        w = (WORD)(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
        m_nPos += 2;
        return TRUE;
    }
    BOOL Read32(DWORD& dw)
    {
        if (m_nBytes - m_nPos < 4)
            return FALSE;
        dw = 0;
        // Starts from the last of the four bytes, the highest one, and shifts each earlier byte in
        // below it.
        for (int i = 3; i >= 0; i--)
            dw = (dw << 8) | m_pData[m_nPos + (UINT)i];
        m_nPos += 4;
        return TRUE;
    }

    const BYTE* m_pData;
    UINT m_nBytes;
    UINT m_nPos = 0;
};

void Write(CZaraRegistry& reg, LPCTSTR lpszName, const Bytes& bytes)
{
    reg.Write(lpszName, bytes.data(), (UINT)bytes.size());
}

// A missing value, or one of the wrong size, leaves the list empty.
std::vector<int> ReadInts(CZaraRegistry& reg, LPCTSTR lpszName, size_t nPerEntry = 1)
{
    std::vector<int> values;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (reg.Read(lpszName, &pData, &nBytes) && pData != nullptr) {
        if (!ImageReader(pData, nBytes).ReadInts(values, nPerEntry))
            values.clear();
    }
    // The buffer that Read hands out belongs to this function and is freed whether or not the
    // image was accepted; a null pointer does no harm here.
    delete[] pData;
    return values;
}

}  // namespace grid_state_impl

// Builds the key shared by LoadState and SaveState: prefix "Main" and id 5 give the section path
// followed by "MainDAROGrid-5". An empty string means there is no place to store anything, and
// both callers then return FALSE.
CString CZaraGridCtrl::GetRegistryPath(LPCTSTR lpszPrefix, int nId)
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr)
        return CString();
    CString strSection = pWorkspace->GetRegSectionPath(L"DAROGrids");
    if (strSection.IsEmpty())
        return strSection;
    CString strKey;
    strKey.Format(L"%sDAROGrid-%d", (LPCWSTR)(strSection + (lpszPrefix != nullptr ? lpszPrefix : L"")), nId);
    return strKey;
}

BOOL CZaraGridCtrl::LoadState(LPCTSTR lpszPrefix, int nId)
{
    CZaraGridThreadRule::Check(this, __func__);
    const CString strKey = GetRegistryPath(lpszPrefix, nId);
    if (strKey.IsEmpty())
        return FALSE;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    CZaraGridColumnsInfo::State state;
    // The value names, "Groupping" included, must stay spelled as SaveState writes them, or stored
    // arrangements are no longer found.
    state.visible = grid_state_impl::ReadInts(reg, L"Columns");
    state.widths = grid_state_impl::ReadInts(reg, L"ColumnWidth");
    state.order = grid_state_impl::ReadInts(reg, L"ColumnOrder");
    state.priority = grid_state_impl::ReadInts(reg, L"ColumnSortingPriority");
    state.grouping = grid_state_impl::ReadInts(reg, L"Groupping");
    const std::vector<int> sort = grid_state_impl::ReadInts(reg, L"SortColumns", 2);
    // The flat list 3, 1, 5, 0 becomes the pairs (3, 1) and (5, 0). Testing i + 1 rather than
    // size() - 1 keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < sort.size(); i += 2)
        state.sort.emplace_back(sort[i], sort[i + 1]);
    // A refused state ends the load before the chooser settings and the row flags are touched.
    if (!m_Columns.SetState(state))
        return FALSE;
    // The chooser is made at that rectangle: one upside down, or whose sides
    // lie further apart than a window's (taken in 64 bits, as the width may
    // leave an int), counts as missing.
    CRect rect;
    if (reg.Read(L"LastFieldChooserPos", rect)) {
        const long long cx = static_cast<long long>(rect.right) - rect.left;
        const long long cy = static_cast<long long>(rect.bottom) - rect.top;
        if (cx >= 0 && cy >= 0 && cx <= grid_state_impl::kMaxChooserSide && cy <= grid_state_impl::kMaxChooserSide)
            m_rectColumnChooser = rect;
    }
    // Each member changes only if its value was read, so a missing value keeps the present
    // setting.
    DWORD dwValue = 0;
    if (reg.Read(L"IsFieldChooserVisible", dwValue))
        m_bColumnChooserVisible = dwValue != 0;
    if (reg.Read(L"IsFieldChooserThemed", dwValue))
        m_bColumnChooserThemed = (BOOL)dwValue;
    if (m_bColumnChooserThemed && m_pColumnChooser != nullptr)
        m_pColumnChooser->GetList().m_bThemed = m_bColumnChooserThemed;
    // The owner hears of the header and may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    m_Columns.OnColumnsChanged();
    if (alive.IsGone())
        return FALSE;
    // Without a window only the flags are set, and no rows are built here.
    m_bRowsChanged = TRUE;
    m_bNeedFullBuild = TRUE;
    if (GetSafeHwnd() != nullptr) {
        // So does the rebuild, of the dropped selection.
        RebuildRows();
        if (alive.IsGone())
            return FALSE;
        AdjustLayout();
    }
    return TRUE;
}

BOOL CZaraGridCtrl::SaveState(LPCTSTR lpszPrefix, int nId)
{
    const CString strKey = GetRegistryPath(lpszPrefix, nId);
    if (strKey.IsEmpty())
        return FALSE;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    // Unlike LoadState, which only opens a key that exists, saving creates it.
    if (!reg.CreateKey(strKey))
        return FALSE;
    CZaraGridColumnsInfo::State state;
    m_Columns.GetState(state);
    grid_state_impl::Write(reg, L"Columns", grid_state_impl::IntsImage(state.visible));
    grid_state_impl::Write(reg, L"ColumnWidth", grid_state_impl::IntsImage(state.widths));
    grid_state_impl::Write(reg, L"ColumnOrder", grid_state_impl::IntsImage(state.order));
    grid_state_impl::Write(reg, L"ColumnSortingPriority", grid_state_impl::IntsImage(state.priority));
    grid_state_impl::Write(reg, L"Groupping", grid_state_impl::IntsImage(state.grouping));
    reg.Write(L"LastFieldChooserPos", m_rectColumnChooser);
    reg.Write(L"IsFieldChooserVisible", (DWORD)(m_bColumnChooserVisible ? 1 : 0));
    reg.Write(L"IsFieldChooserThemed", (DWORD)m_bColumnChooserThemed);
    grid_state_impl::Write(reg, L"SortColumns", grid_state_impl::PairsImage(state.sort));
    return TRUE;
}
