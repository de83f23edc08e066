#pragma once
// The library's message box: a modal dialog in the current look that takes
// the Windows MB_ flags and adds a heading, a check box, extra buttons,
// own fonts and a copy of its content with Ctrl+C.

#include "CZaraButtonMB.h"
#include "CZaraDialog.h"
#include "CZaraMessageBoxParams.h"

class CZaraMessageBox : public CZaraDialog {
public:
    explicit CZaraMessageBox(const CZaraMessageBoxParams* pParams);
    ~CZaraMessageBox() override;

    // Class-wide switches (all off).
    static BOOL m_bNoDefaultIcon;
    static BOOL m_bNativeLookDefault;
    static BOOL m_bNativeFrameDefault;
    static BOOL m_bShowOnInit;
    static BOOL m_bSystemIconsOnly;

    // The built-in caption of a standard button id (empty for others).
    static CString DefaultButtonCaption(UINT nId);
    // Where Ctrl+C reads the Ctrl key (tests replace it); null: the system's.
    typedef SHORT(WINAPI* PFNASYNCKEYSTATE)(int vKey);
    static PFNASYNCKEYSTATE SetAsyncKeyStateFn(PFNASYNCKEYSTATE pfn);
    // The text Ctrl+C puts on the clipboard.
    CString GetClipboardText() const;
    // Dialog base units of a font: without a font, of the window's own; with
    // neither, the system's dialog base units.
    static CSize GetFontBaseUnits(CWnd* pWnd, CFont* pFont);

    const CString& GetMessageText() const { return m_strMessage; }
    const CRect& GetMessageRect() const { return m_rectMessage; }
    const CRect& GetHeadingRect() const { return m_rectHeading; }
    const CRect& GetIconRect() const { return m_rectIcon; }
    BOOL IsClosable() const { return m_bClosable; }

    // The message and the heading answer as two more children.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL CheckAutoCenter() override { return FALSE; }

    virtual void DrawHeading(CDC* pDC);
    virtual void DrawMessageText(CDC* pDC);

protected:
    BOOL Initialize();  // FALSE: the box was closed meanwhile
    void AddButton(UINT nID, HINSTANCE hInst, LPCWSTR lpszCaption = nullptr);
    CString ResolveText(LPCWSTR lpsz) const;
    // The trial loop: widths from nStart up in steps of 10, below nMax, until
    // the text comes out more than nFactor times wider than high or as wide
    // as nMax; a start at nMax is tried once.
    CRect FitText(CDC& dc, const CString& strText, int nTop, int nStart, int nMax, UINT uiFlags, int nFactor) const;
    void CopyToClipboard();
    // Whether an accessibility child id is the message or the heading.
    BOOL IsTextChild(const VARIANT& varChild) const;
    const CRect* TextChildRect(const VARIANT& varChild) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // WM_HELP: lParam is the HELPINFO pointer.
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDefID(WPARAM, LPARAM);
    afx_msg LRESULT OnSetDefID(WPARAM wp, LPARAM);
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

    CZaraMessageBoxParams m_Params;
    HWND m_hwndOwner;
    CZaraToolBarImages m_Icon;
    CString m_strCaption, m_strHeading, m_strMessage, m_strCheck;
    CFont m_fntHeading, m_fntMessage, m_fntButton;
    int m_nDefaultButton;
    CArray<CZaraButtonMB*, CZaraButtonMB*> m_arButtons;
    CZaraButton m_wndCheck;
    bool m_bClosable;
    UINT m_uiMessageFlags;
    CRect m_rectButtons, m_rectIcon, m_rectHeading, m_rectMessage;
    int m_nSeparatorY;
    int m_nButtonsX;
    bool m_bRightAlign;
    CRect m_rectMargins, m_rectBandMargins;
    int m_nIconSpacing, m_nButtonWidth, m_nButtonHeight, m_nCheckHeight, m_nVertSpacing, m_nButtonSpacing;
    UINT m_uiStyle;  // the working copy that chose icon and default button
    int m_nAccMessageId, m_nAccHeadingId;  // -1 until counted
};
