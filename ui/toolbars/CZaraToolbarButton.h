#pragma once
// One item of a bar: a command id, an image index into the shared or the
// user image list, a caption and the style word with the toolbar state
// bits (TBBS_*). It measures itself, draws itself through the current
// look, archives itself (also as clipboard data of its own format) and
// travels between bars. Menu items and the buttons that host controls
// derive from it and keep its fields, slot order and archive layout.

#include <afxwin.h>
#include <afxcmn.h>
#include <afxext.h>
#include <commctrl.h>

class CArchive;
class COleDataObject;
class COleDataSource;
class CToolTipCtrl;
class CZaraAccessibilityData;
class CZaraToolBar;
class CZaraToolBarImages;
class CZaraToolbarMenuButton;

class CZaraToolbarButton : public CObject {
    DECLARE_SERIAL(CZaraToolbarButton)
public:
    CZaraToolbarButton();
    CZaraToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CZaraToolbarButton() override;

    // ---- virtual operations, in their table's order
    void Serialize(CArchive& ar) override;
    virtual BOOL ExportToDataSource(COleDataSource* pDataSource);
    virtual BOOL CanBeDropped(CZaraToolBar* /*pToolbar*/) { return TRUE; }
    virtual void CopyFrom(const CZaraToolbarButton& src);
    virtual void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                        BOOL bGrayDisabledButtons = TRUE);
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    virtual BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnAfterClick() {}
    virtual void AttachToParent(CWnd* pWndParent);
    virtual BOOL ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const;
    virtual void OnMove() {}
    virtual void OnSize(int /*iSize*/) {}
    virtual HWND GetHwnd() { return nullptr; }
    virtual BOOL CanBeStretched() const { return FALSE; }
    virtual BOOL NotifyCommand(int /*iNotifyCode*/) { return FALSE; }
    virtual void OnAddToCustomizePage() {}
    virtual HBRUSH OnCtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return nullptr; }
    virtual void OnDblClk(CWnd* /*pWnd*/) {}
    virtual BOOL CanBeStored() const { return TRUE; }
    virtual BOOL HaveHotBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual void OnGlobalFontsChanged() {}
    virtual BOOL IsEditable() const;
    virtual BOOL OnContextHelp(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL OnCustomizeMenu(CMenu* /*pMenu*/) { return FALSE; }
    virtual int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected);
    virtual BOOL IsDroppedDown() const { return FALSE; }
    // A button that paints its own interior; the looks then leave it unfilled.
    virtual BOOL IsInteriorSkipped() const { return FALSE; }
    virtual BOOL OnBeforeDrag() const { return TRUE; }
    virtual BOOL OnBeforeDrop(CZaraToolBar* /*pTarget*/) { return TRUE; }
    virtual BOOL OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI);
    virtual void OnAfterAltDrop() {}
    virtual void OnShow(BOOL /*bShow*/) {}
    virtual const CRect GetInvalidateRect() const { return m_rect; }
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual void UpdateImageFromCommand();
    virtual BOOL CompareWith(const CZaraToolbarButton& other) const { return m_nID == other.m_nID; }
    virtual void EnableWindow(BOOL bEnable = TRUE);
    virtual BOOL IsWindowVisible();
    virtual BOOL IsOwnerOf(HWND hwnd);
    virtual BOOL HasFocus() const;
    virtual BOOL OnGetCustomToolTipText(CString& /*strToolTip*/) { return FALSE; }
    virtual BOOL OnUpdateToolTip(CWnd* /*pWndParent*/, int /*iButtonIndex*/, CToolTipCtrl& /*wndToolTip*/,
                                 CString& /*strTipText*/)
    {
        return FALSE;
    }
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual BOOL IsOwnerDrawText() const { return FALSE; }
    virtual BOOL IsSpecialDrawn() const { return FALSE; }
    virtual BOOL GetShortcutKeyText(CString& strText) const;
    virtual BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data);
    virtual BOOL IsVisible() const { return m_bVisible && !m_rect.IsRectEmpty() && !(m_nStyle & TBBS_SEPARATOR); }
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rectText, UINT uiFormat, COLORREF clrText,
                                int nState);
    virtual CString GetDisplayText() const;
    virtual void SetImage(int iImage);
    virtual void SetRadio() {}
    virtual BOOL HasExtraSize() const { return m_bHasExtraSize; }
    virtual LRESULT OnSetControlAero(BOOL bOnGlass);

    // ---- the rest
    // Fills the button's face in its state through the look (the menu
    // image cell when bMenuImage).
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight = FALSE, BOOL bMenuImage = FALSE);
    int GetImage() const { return m_iImage; }
    // The image that counts: the user image of a user button, else the
    // shared one.
    int GetCountingImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    CWnd* GetParentWnd() const { return m_pWndParent; }
    BOOL IsHidden() const { return m_bIsHidden; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsHorizontal() const { return m_bHorz; }
    BOOL IsControlAero() const { return m_bControlAero; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }

    // The character after the first single '&' in upper case; 0 when none
    // ("&&" is a literal ampersand).
    static TCHAR GetMnemonicChar(const CString& strText);
    // The registered clipboard format of one button (registered on first use).
    static CLIPFORMAT GetClipboardFormat();
    // The button held by the data, or null. Only a CZaraToolbarButton or a
    // class derived from it is created; damaged data leaves nothing behind.
    // Data that runs short or names an unknown class or one that is no
    // button gives null.
    static CZaraToolbarButton* CreateFromOleData(COleDataObject* pDataObject);

    // The part of the command's string resource after the nth '\n'
    // (n = 1: the tooltip, n = 0: the part before the first '\n' too);
    // empty when the string or the part is missing.
    static CString GetCommandStringPart(UINT uiCmd, int nPart);
    // Everything after the command string's first line break (its label);
    // FALSE when the string has none.
    static BOOL GetCommandLabel(UINT uiCmd, CString& strLabel);

    BOOL m_bUserButton;
    UINT m_nID;
    UINT m_nStyle;
    CString m_strText;
    BOOL m_bText;
    BOOL m_bImage;
    BOOL m_bWrap;
    BOOL m_bWholeText;
    BOOL m_bTextBelow;
    CString m_strCustomizeText;
    BOOL m_bDraggedFromCommands;
    DWORD_PTR m_dwItemData;
    CRect m_rect;
    int m_iImage;
    int m_iUserImage;
    BOOL m_bLocked;
    BOOL m_bIsHidden;
    CSize m_sizeText;
    BOOL m_bDisableFill;
    BOOL m_bHasExtraSize;
    BOOL m_bHorz;
    BOOL m_bVisible;
    CWnd* m_pWndParent;
    BOOL m_bControlAero;
    BOOL m_bImageDrawnByFrame;
    BOOL m_bClipboardSerialize;

    // ---- class-wide
    static CList<UINT, UINT> m_lstLockedCommands;
    static CString m_strClipboardFormatName;
    static CString m_strAmpPlaceholder;
    // FALSE while the workspace loads its state: SetImage then records
    // only user images in the command-image map.
    static BOOL m_bUpdateImages;

protected:
    void ClearValues();

private:
    static CLIPFORMAT s_cfClipboardFormat;
};
