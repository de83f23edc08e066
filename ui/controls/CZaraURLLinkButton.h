#pragma once
// A button that looks and acts like a hyperlink: an underlined caption in
// the link colour over the parent's background, a hand cursor, and a click
// that opens its target (prefix + URL, or prefix + caption) through the shell.

#include "CZaraButton.h"

class CZaraURLLinkButton : public CZaraButton {
    DECLARE_DYNAMIC(CZaraURLLinkButton)
public:
    CZaraURLLinkButton();
    ~CZaraURLLinkButton() override;

    // How a link opens its target (ShellExecuteW's signature); tests replace it.
    typedef HINSTANCE(WINAPI* PFNSHELLEXECUTE)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static PFNSHELLEXECUTE SetShellExecute(PFNSHELLEXECUTE pfn);  // null: the shell's; returns the previous

    void SetURL(LPCTSTR lpszURL);
    void SetURLPrefix(LPCTSTR lpszPrefix);
    void SetColors(COLORREF clrLink, COLORREF clrLinkHot);
    virtual CSize SizeToContent(BOOL bVCenter, BOOL bHCenter);

    // The string the shell gets: the prefix followed directly by the target.
    CString GetOpenString() const;

    BOOL m_bMultiLineText;
    BOOL m_bAlwaysUnderline;
    BOOL m_bPlainClick;
    CString m_strURL;
    CString m_strURLPrefix;
    COLORREF m_clrLink;
    COLORREF m_clrLinkHot;
    CFont m_fontUnderline;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDraw(CDC* pDC, const CRect& rect) override;
    void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnChangeFont() override;

protected:
    afx_msg BOOL OnClicked();
    DECLARE_MESSAGE_MAP()
};
