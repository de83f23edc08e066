#pragma once
// Tooltip control (TOOLTIPS_CLASS).
#include "CWnd.h"

// TOOLINFO whose size field is filled in.
class CToolInfo : public TTTOOLINFOW {
public:
    CToolInfo();
    TCHAR szText[256];
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    // A tool for pWnd (nIDTool 0: the whole window, identified by its
    // handle); lpRectTool in pWnd's client coordinates. The tooltip sees the
    // mouse through RelayEvent, which the owner calls from
    // PreTranslateMessage (or add TTF_SUBCLASS through SetToolInfo).
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    BOOL GetToolInfo(CToolInfo& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    int GetToolCount() const;
    BOOL GetCurrentTool(LPTOOLINFO lpToolInfo) const;

    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void SetMargin(LPRECT lprc);
    void GetMargin(LPRECT lprc) const;
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle);
    BOOL AdjustRect(LPRECT lprc, BOOL bLarger = TRUE);
    CSize GetBubbleSize(LPTOOLINFO lpToolInfo) const;
    void Pop();
    void Popup();
    void Update();
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;

private:
    // The text is a string, or a string resource of the module hinst.
    BOOL AddToolText(CWnd* pWnd, HINSTANCE hinst, LPTSTR lpszText, LPCRECT lpRectTool,
                     UINT_PTR nIDTool);
    void UpdateTipTextFrom(HINSTANCE hinst, LPTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool);
};
