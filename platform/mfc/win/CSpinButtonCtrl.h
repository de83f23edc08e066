/*
 * Declares a CWnd subclass for a spin button, usually paired with a buddy window that shows its
 * value. Use the 16-bit or the 32-bit range and position calls consistently, since the short forms
 * cannot represent values outside -32768 to 32767.
 */
#pragma once
// Up-down control (UPDOWN_CLASS).
#include "CWnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // 16-bit position; the 32-bit forms below cover wider ranges.
    int SetPos(int nPos);
    int GetPos() const;
    void SetRange(short nLower, short nUpper);
    // Packed form: upper limit in the low word, lower in the high word.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& lower, int& upper) const;
    int GetPos32(LPBOOL lpbError = nullptr) const;
    int SetPos32(int nPos);
};
