/*
 * Turns one accelerator record into display text. Format walks the modifier flags and then the
 * key, taking each name from GetKeyDisplayName, which asks the name function and recases its
 * reply. That function sits behind a pointer shared by the whole process, so a replacement stays
 * in force until the pointer is set again.
 */
#include "CZaraKeyHelper.h"

namespace zara_keyhelper_impl {

const int kMaxKeyName = 50;

int SystemKeyNameText(LONG lParam, LPWSTR lpszName, int cchName)
{
    return ::GetKeyNameTextW(lParam, lpszName, cchName);
}

zara::KeyNameTextFn g_pfnKeyNameText = SystemKeyNameText;

}  // namespace zara_keyhelper_impl

namespace zara {

KeyNameTextFn SetKeyNameTextFn(KeyNameTextFn pfn)
{
    KeyNameTextFn pfnOld = zara_keyhelper_impl::g_pfnKeyNameText;
    zara_keyhelper_impl::g_pfnKeyNameText =
        pfn != nullptr ? pfn : zara_keyhelper_impl::SystemKeyNameText;
    return pfnOld;
}

CString CapitaliseKeyName(const CString& strName)
{
    CString strResult(strName);
    strResult.MakeLower();
    // Characters that are not lower-case letters are stepped over, so a leading digit or sign
    // stays and the first letter after it is raised.
    for (int i = 0; i < strResult.GetLength(); ++i) {
        wchar_t ch = strResult[i];
        if (::IsCharLowerW(ch)) {
            wchar_t upper[2] = {ch, L'\0'};
            ::CharUpperW(upper);
            strResult.SetAt(i, upper[0]);
            break;
        }
    }
    return strResult;
}

CString GetKeyDisplayName(UINT uiVirtKey)
{
    if (uiVirtKey == VK_PAUSE)
        return CString(L"Pause");
    UINT uiScanCode = ::MapVirtualKeyExW(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    // Laid out like the lParam of a key message: scan code in bits 16 to 23, repeat count 1. Scan
    // code 0x3F gives 0x003F0001.
    LONG lParam = static_cast<LONG>(((uiScanCode & 0xFF) << 16) | 1);
    // Page Up through Help share scan codes with the keypad; the extended
    // bit names the dedicated keys.
    if (uiVirtKey >= VK_PRIOR && uiVirtKey <= VK_HELP)
        lParam |= 1L << 24;
    wchar_t szName[zara_keyhelper_impl::kMaxKeyName + 1] = {};
    int nLen = zara_keyhelper_impl::g_pfnKeyNameText(lParam, szName, zara_keyhelper_impl::kMaxKeyName);
    if (nLen <= 0)
        return CString();
    return CapitaliseKeyName(CString(szName, nLen));
}

}  // namespace zara

CZaraKeyHelper::CZaraKeyHelper(const ACCEL* lpAccel) : m_lpAccel(lpAccel)
{
}

CZaraKeyHelper::~CZaraKeyHelper() = default;

void CZaraKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == nullptr)
        return;
    if (m_lpAccel->fVirt & FCONTROL)
        AppendKeyName(str, VK_CONTROL);
    if (m_lpAccel->fVirt & FSHIFT)
        AppendKeyName(str, VK_SHIFT);
    if (m_lpAccel->fVirt & FALT)
        AppendKeyName(str, VK_MENU);
    if (m_lpAccel->fVirt & FVIRTKEY) {
        AppendKeyName(str, m_lpAccel->key, TRUE);
        return;
    }
    // Only the low byte of a character key is shown. For Escape nothing follows the modifiers, so
    // their trailing "+" stays.
    if (m_lpAccel->key != 27)
        str += static_cast<wchar_t>(static_cast<BYTE>(m_lpAccel->key));
}

void CZaraKeyHelper::AppendKeyName(CString& strKey, UINT uiVirtKey, BOOL bLast) const
{
    strKey += zara::GetKeyDisplayName(uiVirtKey);
    if (!bLast)
        strKey += L"+";
}
