#pragma once
// The content dialog of a desktop popup window, and the base of dialogs
// that such a window creates by class record (the frames' windows
// navigator). Built from a record it lays out an icon, a wrapped text and
// a link itself; it paints through the popup window or the look, draws its
// icon statics itself, and hands the popup window its commands, link
// clicks and Enter or Escape.

#include "CZaraDialog.h"
#include "CZaraURLLinkButton.h"
#include "PopupParamsRecord.h"

class CZaraPopupWindow;

class CZaraPopupDlg : public CZaraDialog {
    DECLARE_DYNCREATE(CZaraPopupDlg)
public:
    CZaraPopupDlg();
    ~CZaraPopupDlg() override;

    // Made from the library's empty child template with the record's content.
    BOOL CreateFromParams(const PopupParamsRecord& params, CWnd* pParent);
    CSize GetOptimalSize() const { return m_bFromParams ? m_sizeContent : CSize(0, 0); }
    // A new text for a record-built dialog: the new content size, else (0, 0).
    CSize UpdateContentText(const CString& strText);
    // The popup may close on its own: FALSE while the user works in it.
    BOOL HasFocus() const;
    // The size of a text wrapped in about 3:1 proportions.
    CSize GetOptimalTextSize(const CString& strText);

    virtual void OnDraw(CDC* pDC);
    // Growth beyond the dialog's template that the popup window adds.
    virtual CSize GetExtraSize() { return CSize(0, 0); }
    // TRUE: the popup window fails its creation after making the dialog.
    virtual BOOL RefuseAfterCreate() { return FALSE; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    CZaraPopupWindow* m_pParentPopup;
    BOOL m_bFromParams;
    PopupParamsRecord m_Params;
    void* m_pContext;
    CStatic m_wndIcon;
    CStatic m_wndText;
    CZaraURLLinkButton m_btnLink;
    CSize m_sizeContent;
    BOOL m_bInCreate;
    BOOL m_bMenuIsActive;

    // The longest text shown whole; a longer one is cut with "...".
    static constexpr int kMaxTextLength = 512;

protected:
    void RebuildContent();
    // The dialog's statics and links take the popup window's colours.
    void SetLinkColors(CZaraURLLinkButton* pLink);
    static BOOL IsIconStatic(CWnd* pWnd);

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
