#pragma once
// Display text of one accelerator, such as "Ctrl+Shift+F5", built from the
// system's key names.

#include <afx.h>

class CZaraKeyHelper : public CObject {
public:
    // The record belongs to the caller and may be NULL.
    explicit CZaraKeyHelper(const ACCEL* lpAccel = nullptr);
    ~CZaraKeyHelper() override;

    void SetAccelerator(const ACCEL* lpAccel) { m_lpAccel = lpAccel; }

    // Modifiers (Ctrl, Shift, Alt, each followed by "+"), then the key: its
    // name for a virtual key, else the character (none for Escape).
    void Format(CString& str) const;

protected:
    // Appends the key's name, followed by "+" unless bLast.
    void AppendKeyName(CString& strKey, UINT uiVirtKey, BOOL bLast = FALSE) const;

    const ACCEL* m_lpAccel;
};

namespace zara {
// The system's name of a virtual key with only its first letter upper case
// ("CTRL" becomes "Ctrl", "PAGE UP" becomes "Page up"); "Pause" for VK_PAUSE.
CString GetKeyDisplayName(UINT uiVirtKey);
// The capitalisation applied to a key name.
CString CapitaliseKeyName(const CString& strName);

// Source of the system's key names: tests replace it to check the
// formatting against names of their own. Returns the previous function.
using KeyNameTextFn = int (*)(LONG lParam, LPWSTR lpszName, int cchName);
KeyNameTextFn SetKeyNameTextFn(KeyNameTextFn pfn);
}  // namespace zara
