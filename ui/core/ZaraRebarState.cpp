/*
 * Saves and restores the band layout of a frame's rebars through the registry. Both directions
 * share one walk: Walk enumerates the frame's descendants, a callback picks out the rebars with
 * RebarFromHandle, and SaveRebar or LoadRebar handles one rebar under its own key. EncodeBand and
 * DecodeBand translate between the control's band structure and a fixed 100-byte record that does
 * not depend on the process's pointer size. The hooks must be set first; without a rebar class the
 * walk changes nothing.
 */
#include "ZaraRebarState.h"

#include "CZaraGlobalData.h"
#include "RegistryAccessor.h"
#include "ZaraDebugOutput.h"

#include <commctrl.h>
#include <new>

namespace zara_rebar_impl {

// No separator is added, so the path must end with its own: "App\" and control id 100 give
// "App\DIZRebar-100", while "App" would give "AppDIZRebar-100".
const LPCTSTR kKeyFormat = L"%sDIZRebar-%ld";
const LPCTSTR kBandsValue = L"RBI";
const LPCTSTR kIdsValue = L"IDs";
const LPCTSTR kLockedValue = L"Locked";
// 0xB71: style, child, child sizes, size, id, ideal size, header size.
const UINT kSaveMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID |
                       RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
// What a stored record may set: never a child window, text, image or
// pointer-sized field.
const UINT kRestoreMask = kSaveMask & ~RBBIM_CHILD;
// Fixed-size bands report a minimum width that lacks the gripper's room.
const UINT kFixedSizeExtra = 4;

// One process-wide copy without a lock, read again for each window of a walk; set it before
// loading or saving starts.
zara::RebarStateHooks g_hooks;

// Travels through EnumChildWindows as its LPARAM. bResult starts TRUE, so a frame without rebars
// counts as a success.
struct WalkContext {
    CString strPath;
    BOOL bResult = TRUE;
};

CWnd* RebarFromHandle(HWND hWnd)
{
    if (zara::RegisteredHook(g_hooks.pRebarClass, L"zara::SetRebarStateHooks") == nullptr)
        return nullptr;
    // Looks only in the permanent map, which creates no temporary CWnd; a control without an MFC
    // object of its own gives null and is passed over.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(g_hooks.pRebarClass))
        return nullptr;
    return pWnd;
}

CString KeyPath(const CString& strPath, CWnd* pRebar)
{
    CString strKey;
    strKey.Format(kKeyFormat, strPath.GetString(), static_cast<long>(pRebar->GetDlgCtrlID()));
    return strKey;
}

// Writes byte by byte, lowest first, so the stored order is fixed: 0x01020304 becomes 04 03 02 01.
// Field 13, the band id, lands at bytes 52 to 55. The id list uses the same function with the band
// index as the field.
void PutField(BYTE* pRecord, UINT nField, UINT uiValue)
{
    BYTE* p = pRecord + nField * 4;
    p[0] = static_cast<BYTE>(uiValue);
    p[1] = static_cast<BYTE>(uiValue >> 8);
    p[2] = static_cast<BYTE>(uiValue >> 16);
    p[3] = static_cast<BYTE>(uiValue >> 24);
}

UINT GetField(const BYTE* pRecord, UINT nField)
{
    const BYTE* p = pRecord + nField * 4;
    // Each byte is widened to UINT before its shift; as a promoted int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<UINT>(p[0]) | (static_cast<UINT>(p[1]) << 8) | (static_cast<UINT>(p[2]) << 16) |
           (static_cast<UINT>(p[3]) << 24);
}

// The record a 32-bit process would hold in memory, its pointers and
// handles left 0.
void EncodeBand(const REBARBANDINFOW& band, UINT uiInfoSize, BYTE* p)
{
    using namespace zara;
    // Fields not written here, such as text, child and the chevron rectangle, stay 0 only because
    // SaveRebar hands in a zeroed buffer.
    PutField(p, kRebarSize, uiInfoSize);
    PutField(p, kRebarMask, band.fMask);
    PutField(p, kRebarStyle, band.fStyle);
    PutField(p, kRebarForeColor, band.clrFore);
    PutField(p, kRebarBackColor, band.clrBack);
    PutField(p, kRebarTextLength, band.cch);
    PutField(p, kRebarImage, static_cast<UINT>(band.iImage));
    PutField(p, kRebarMinChildWidth, band.cxMinChild);
    PutField(p, kRebarMinChildHeight, band.cyMinChild);
    PutField(p, kRebarWidth, band.cx);
    PutField(p, kRebarId, band.wID);
    PutField(p, kRebarChildHeight, band.cyChild);
    PutField(p, kRebarMaxChildHeight, band.cyMaxChild);
    PutField(p, kRebarHeightStep, band.cyIntegral);
    PutField(p, kRebarIdealWidth, band.cxIdeal);
    PutField(p, kRebarHeaderWidth, band.cxHeader);
}

REBARBANDINFOW DecodeBand(const BYTE* p)
{
    using namespace zara;
    REBARBANDINFOW band = {};
    // The size comes from this process, not from the record, whose size field is never read back.
    // The rebar takes only the fields named in the mask, so the colours, text length and image
    // copied below have no effect.
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = GetField(p, kRebarMask) & kRestoreMask;
    band.fStyle = GetField(p, kRebarStyle);
    band.clrFore = GetField(p, kRebarForeColor);
    band.clrBack = GetField(p, kRebarBackColor);
    band.cch = GetField(p, kRebarTextLength);
    band.iImage = static_cast<int>(GetField(p, kRebarImage));
    band.cxMinChild = GetField(p, kRebarMinChildWidth);
    band.cyMinChild = GetField(p, kRebarMinChildHeight);
    band.cx = GetField(p, kRebarWidth);
    band.wID = GetField(p, kRebarId);
    band.cyChild = GetField(p, kRebarChildHeight);
    band.cyMaxChild = GetField(p, kRebarMaxChildHeight);
    band.cyIntegral = GetField(p, kRebarHeightStep);
    band.cxIdeal = GetField(p, kRebarIdealWidth);
    band.cxHeader = GetField(p, kRebarHeaderWidth);
    return band;
}

// Null means either that the band has no child or that the query failed; LoadRebar skips both
// alike.
HWND BandChild(HWND hRebar, UINT uiBand)
{
    REBARBANDINFOW band = {};
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = RBBIM_CHILD;
    if (!::SendMessageW(hRebar, RB_GETBANDINFOW, uiBand, reinterpret_cast<LPARAM>(&band)))
        return nullptr;
    return band.hwndChild;
}

BOOL SaveRebar(CWnd* pRebar, const CString& strPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(KeyPath(strPath, pRebar)))
        return FALSE;
    HWND hRebar = pRebar->GetSafeHwnd();
    // The key already exists at this point, so a rebar without bands can still be opened by
    // LoadRebar and does not stop its walk.
    UINT nBands = static_cast<UINT>(::SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
    if (nBands == 0)
        return TRUE;
    // Out of memory this rebar is skipped; nothing may throw through the
    // enumeration's callback.
    BYTE* pRecords = new (std::nothrow) BYTE[static_cast<size_t>(nBands) * zara::kRebarRecordSize]();
    BYTE* pIds = new (std::nothrow) BYTE[static_cast<size_t>(nBands) * 4]();
    // Either allocation may have failed alone; delete[] on the null one does nothing.
    if (pRecords == nullptr || pIds == nullptr) {
        delete[] pRecords;
        delete[] pIds;
        return TRUE;
    }
    // Changes only the number in the size field. Records stay 100 bytes apart in both cases.
    const UINT uiInfoSize =
        g_globalData.GetComCtlVersion() >= 0x00060001 ? zara::kRebarInfoSize61 : zara::kRebarInfoSizeOld;
    for (UINT i = 0; i < nBands; ++i) {
        REBARBANDINFOW band = {};
        band.cbSize = g_globalData.GetRebarBandInfoSize();
        band.fMask = kSaveMask;
        ::SendMessageW(hRebar, RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&band));
        if (band.fStyle & RBBS_FIXEDSIZE)
            band.cxMinChild += kFixedSizeExtra;
        // The child's control id must be taken before the handle is cleared below. It is what
        // identifies the band on loading, as handles differ from run to run; a band without a
        // child stores 0.
        PutField(pIds, i, band.hwndChild != nullptr ? static_cast<UINT>(::GetDlgCtrlID(band.hwndChild)) : 0);
        band.hwndChild = nullptr;
        band.fMask &= ~RBBIM_CHILD;
        EncodeBand(band, uiInfoSize, pRecords + static_cast<size_t>(i) * zara::kRebarRecordSize);
    }
    reg.Write(kBandsValue, pRecords, nBands * zara::kRebarRecordSize);
    reg.Write(kIdsValue, pIds, nBands * 4);
    delete[] pRecords;
    delete[] pIds;
    BOOL* pbLocked = g_hooks.pfnLockedFlag != nullptr ? g_hooks.pfnLockedFlag(pRebar) : nullptr;
    if (pbLocked != nullptr)
        reg.Write(kLockedValue, *pbLocked);
    return TRUE;
}

BOOL LoadRebar(CWnd* pRebar, const CString& strPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(KeyPath(strPath, pRebar)))
        return FALSE;
    BYTE* pRecords = nullptr;
    UINT nRecordBytes = 0;
    BYTE* pIds = nullptr;
    UINT nIdBytes = 0;
    // When only the second read fails, the records are already allocated and are freed here.
    // Missing values are no error: the rebar keeps its layout and the walk goes on.
    if (!reg.Read(kBandsValue, &pRecords, &nRecordBytes) || !reg.Read(kIdsValue, &pIds, &nIdBytes)) {
        delete[] pRecords;
        return TRUE;
    }
    HWND hRebar = pRebar->GetSafeHwnd();
    UINT nIds = nIdBytes / 4;
    UINT nBands = static_cast<UINT>(::SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
    // A layout of another set of bands is no stored layout of this rebar.
    // Bytes past the ids and records used are ignored; records too short
    // for every id would be read beyond the value.
    BOOL bUsable = nIds == nBands && nRecordBytes / zara::kRebarRecordSize >= nIds;
    // For three bands this takes exactly 12 to 15 bytes of ids and at least 300 bytes of records.
    if (bUsable) {
        // Puts the bands in stored order from the left. Positions before pos are settled, so the
        // search starts at pos. With stored ids 30, 10, 20 and present bands 10, 20, 30, the first
        // pass moves index 2 to 0, giving 30, 10, 20, and the other two are then found in place.
        // An id that matches no child leaves its position as it is.
        for (UINT pos = 0; pos < nIds; ++pos) {
            UINT uiId = GetField(pIds, pos);
            for (UINT i = pos; i < nBands; ++i) {
                HWND hChild = BandChild(hRebar, i);
                if (hChild == nullptr || static_cast<UINT>(::GetDlgCtrlID(hChild)) != uiId)
                    continue;
                REBARBANDINFOW band = DecodeBand(pRecords + pos * zara::kRebarRecordSize);
                if (!(band.fStyle & RBBS_HIDDEN) && g_hooks.pfnMarkBarVisible != nullptr) {
                    CWnd* pChild = CWnd::FromHandlePermanent(hChild);
                    if (pChild != nullptr)
                        g_hooks.pfnMarkBarVisible(pChild);
                }
                // The move comes first because the settings below are addressed to pos, where the
                // band then stands.
                if (i != pos)
                    ::SendMessageW(hRebar, RB_MOVEBAND, i, pos);
                ::SendMessageW(hRebar, RB_SETBANDINFOW, pos, reinterpret_cast<LPARAM>(&band));
                break;
            }
        }
    }
    delete[] pRecords;
    delete[] pIds;
    // The lock flag belongs to the stored layout, so it is left alone when that layout was
    // rejected. The int in between keeps the flag unchanged if the value cannot be read.
    if (bUsable) {
        BOOL* pbLocked = g_hooks.pfnLockedFlag != nullptr ? g_hooks.pfnLockedFlag(pRebar) : nullptr;
        int nLocked = 0;
        if (pbLocked != nullptr && reg.Read(kLockedValue, nLocked))
            *pbLocked = nLocked;
    }
    return TRUE;
}

BOOL CALLBACK SaveRebarProc(HWND hWnd, LPARAM lParam)
{
    WalkContext* pContext = reinterpret_cast<WalkContext*>(lParam);
    CWnd* pRebar = RebarFromHandle(hWnd);
    if (pRebar == nullptr)
        return TRUE;
    pContext->bResult = SaveRebar(pRebar, pContext->strPath);
    // FALSE ends the enumeration, so the result in the context is that of the last rebar handled.
    return pContext->bResult;
}

BOOL CALLBACK LoadRebarProc(HWND hWnd, LPARAM lParam)
{
    WalkContext* pContext = reinterpret_cast<WalkContext*>(lParam);
    CWnd* pRebar = RebarFromHandle(hWnd);
    if (pRebar == nullptr)
        return TRUE;
    pContext->bResult = LoadRebar(pRebar, pContext->strPath);
    return pContext->bResult;
}

BOOL Walk(LPCTSTR lpszProfileName, CWnd* pFrame, WNDENUMPROC pfnProc)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    WalkContext context;
    // A null profile name counts as an empty path. EnumChildWindows' own return value is not used;
    // the outcome comes back in the context.
    context.strPath = lpszProfileName != nullptr ? lpszProfileName : L"";
    ::EnumChildWindows(pFrame->GetSafeHwnd(), pfnProc, reinterpret_cast<LPARAM>(&context));
    return context.bResult;
}

}  // namespace zara_rebar_impl

namespace zara {

void SetRebarStateHooks(const RebarStateHooks& hooks)
{
    zara_rebar_impl::g_hooks = hooks;
}

const RebarStateHooks& GetRebarStateHooks()
{
    return zara_rebar_impl::g_hooks;
}

BOOL SaveRebarState(LPCTSTR lpszProfileName, CWnd* pFrame)
{
    return zara_rebar_impl::Walk(lpszProfileName, pFrame, zara_rebar_impl::SaveRebarProc);
}

BOOL LoadRebarState(LPCTSTR lpszProfileName, CWnd* pFrame)
{
    return zara_rebar_impl::Walk(lpszProfileName, pFrame, zara_rebar_impl::LoadRebarProc);
}

}  // namespace zara
