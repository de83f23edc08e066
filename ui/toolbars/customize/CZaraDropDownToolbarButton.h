#pragma once
// A button that stands for a whole drop-down toolbar: a short click runs
// its current command; holding it down drops the bar down, and the
// command chosen there becomes current, with its image and text.

#include "CZaraToolbarButton.h"

class CZaraDropDownFrame;

class CZaraDropDownToolbarButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraDropDownToolbarButton)
    friend class CZaraDropDownFrame;

public:
    CZaraDropDownToolbarButton();
    CZaraDropDownToolbarButton(LPCTSTR lpszName, CZaraToolBar* pDropDownBar);
    ~CZaraDropDownToolbarButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OnClickUp() override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const override;
    void OnCancelMode() override;
    BOOL OnCustomizeMenu(CMenu* pMenu) override;
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    BOOL IsDroppedDown() const override { return m_pDropDownFrame != nullptr; }
    BOOL HasExtraSize() const override;

    // Makes a command of the drop-down bar current.
    virtual void SetDefaultCommand(UINT uiCmd);
    BOOL DropDownToolbar(CWnd* pWnd);

    CZaraToolBar* GetDropDownBar() const { return m_pDropDownBar; }
    CZaraDropDownFrame* GetDropDownFrame() const { return m_pDropDownFrame; }
    BOOL IsDelayRunning() const { return m_nDelayTimer != 0; }
    int GetSelectedImage() const { return m_iSelectedImage; }
    const CString& GetSelectedText() const { return m_strSelectedText; }
    const CString& GetName() const { return m_strName; }

    static void CALLBACK DropDownTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    static UINT m_nDropDownDelay;

protected:
    void StopDelay();
    CZaraToolBar* ParentBar() const;

    CZaraToolBar* m_pDropDownBar;
    CString m_strName;
    CZaraDropDownFrame* m_pDropDownFrame;
    UINT_PTR m_nDelayTimer;
    int m_iSelectedImage;
    CString m_strSelectedText;
    BOOL m_bDrawingImage;
    BOOL m_bSelectedIsUser;
};

// The button whose delay timer runs; null when none.
extern CZaraDropDownToolbarButton* g_pDropDownTimerButton;
