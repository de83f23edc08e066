#include "ZaraRebarState.h"

#include "RegistryAccessor.h"
#include "ZaraDebugOutput.h"

#include <commctrl.h>
#include <vector>

namespace zara_rebar_impl {

const LPCTSTR kKeyFormat = L"%sDIZRebar-%ld";
const LPCTSTR kBandsValue = L"RBI";
const LPCTSTR kIdsValue = L"IDs";
const LPCTSTR kLockedValue = L"Locked";
const UINT kSaveMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID |
                       RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
// What a stored record may set: never a child window, text, image or
// pointer-sized field.
const UINT kRestoreMask = kSaveMask & ~RBBIM_CHILD;
// Every band query and update stays within the fields up to the header
// width, which every common-controls version since 4.71 knows.
const UINT kBandInfoSize = REBARBANDINFOW_V6_SIZE;
// Fixed-size bands report a minimum width that lacks the gripper's room.
const UINT kFixedSizeExtra = 4;

zara::RebarStateHooks g_hooks;

struct WalkContext {
    CString strPath;
    BOOL bResult = TRUE;
};

CWnd* RebarFromHandle(HWND hWnd)
{
    if (zara::RegisteredHook(g_hooks.pRebarClass, L"zara::SetRebarStateHooks") == nullptr)
        return nullptr;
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

void PutField(BYTE*& p, UINT uiValue)
{
    p[0] = static_cast<BYTE>(uiValue);
    p[1] = static_cast<BYTE>(uiValue >> 8);
    p[2] = static_cast<BYTE>(uiValue >> 16);
    p[3] = static_cast<BYTE>(uiValue >> 24);
    p += 4;
}

UINT GetField(const BYTE*& p)
{
    UINT uiValue = static_cast<UINT>(p[0]) | (static_cast<UINT>(p[1]) << 8) |
                   (static_cast<UINT>(p[2]) << 16) | (static_cast<UINT>(p[3]) << 24);
    p += 4;
    return uiValue;
}

void EncodeBand(const REBARBANDINFOW& band, BYTE* p)
{
    PutField(p, band.fMask);
    PutField(p, band.fStyle);
    PutField(p, band.cxMinChild);
    PutField(p, band.cyMinChild);
    PutField(p, band.cx);
    PutField(p, band.wID);
    PutField(p, band.cyChild);
    PutField(p, band.cyMaxChild);
    PutField(p, band.cyIntegral);
    PutField(p, band.cxIdeal);
    PutField(p, band.cxHeader);
}

REBARBANDINFOW DecodeBand(const BYTE* p)
{
    REBARBANDINFOW band = {};
    band.cbSize = kBandInfoSize;
    band.fMask = GetField(p) & kRestoreMask;
    band.fStyle = GetField(p);
    band.cxMinChild = GetField(p);
    band.cyMinChild = GetField(p);
    band.cx = GetField(p);
    band.wID = GetField(p);
    band.cyChild = GetField(p);
    band.cyMaxChild = GetField(p);
    band.cyIntegral = GetField(p);
    band.cxIdeal = GetField(p);
    band.cxHeader = GetField(p);
    return band;
}

HWND BandChild(HWND hRebar, UINT uiBand)
{
    REBARBANDINFOW band = {};
    band.cbSize = kBandInfoSize;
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
    UINT nBands = static_cast<UINT>(::SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
    if (nBands == 0)
        return TRUE;
    std::vector<BYTE> records(nBands * zara::kRebarRecordSize);
    std::vector<BYTE> ids(nBands * 4);
    BYTE* pId = ids.data();
    for (UINT i = 0; i < nBands; ++i) {
        REBARBANDINFOW band = {};
        band.cbSize = kBandInfoSize;
        band.fMask = kSaveMask;
        ::SendMessageW(hRebar, RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&band));
        if (band.fStyle & RBBS_FIXEDSIZE)
            band.cxMinChild += kFixedSizeExtra;
        PutField(pId, band.hwndChild != nullptr
                          ? static_cast<UINT>(::GetDlgCtrlID(band.hwndChild)) : 0);
        band.hwndChild = nullptr;
        band.fMask &= ~RBBIM_CHILD;
        EncodeBand(band, &records[i * zara::kRebarRecordSize]);
    }
    reg.Write(kBandsValue, records.data(), static_cast<UINT>(records.size()));
    reg.Write(kIdsValue, ids.data(), static_cast<UINT>(ids.size()));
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
    if (!reg.Read(kBandsValue, &pRecords, &nRecordBytes) || !reg.Read(kIdsValue, &pIds, &nIdBytes)) {
        delete[] pRecords;
        return TRUE;
    }
    HWND hRebar = pRebar->GetSafeHwnd();
    UINT nIds = nIdBytes / 4;
    UINT nBands = static_cast<UINT>(::SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
    // A value of the wrong size, or a layout of another set of bands, is
    // no stored layout of this rebar.
    BOOL bUsable = nIds > 0 && nIdBytes == nIds * 4 && nRecordBytes == nIds * zara::kRebarRecordSize &&
                   nIds == nBands;
    if (bUsable) {
        const BYTE* pId = pIds;
        for (UINT pos = 0; pos < nIds; ++pos) {
            UINT uiId = GetField(pId);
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
                if (i != pos)
                    ::SendMessageW(hRebar, RB_MOVEBAND, i, pos);
                ::SendMessageW(hRebar, RB_SETBANDINFOW, pos, reinterpret_cast<LPARAM>(&band));
                break;
            }
        }
    }
    delete[] pRecords;
    delete[] pIds;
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
