#pragma once
// One file of the application menu's recent files: opens the file and can
// be pinned to the list. Its tooltip text holds the full path.

#include "CZaraRibbonButton.h"

class CZaraRecentFileButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRecentFileButton)
public:
    CZaraRecentFileButton();
    CZaraRecentFileButton(UINT nID, LPCTSTR lpszText, LPCTSTR lpszPath, BOOL bHasPin, BOOL bPinned);
    ~CZaraRecentFileButton() override;

    CString GetToolTipText() const override;
    BOOL IsDroppedDown() const override { return FALSE; }
    CSize GetRegularSize(CDC* pDC) override;
    BOOL HasPin() const override { return m_bHasPin; }
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    BOOL QueryElements(const CStringArray&, CZaraRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    int DoDrawText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags,
                   COLORREF clrText = (COLORREF)-1) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    int GetDropDownImageWidth() const override;
    BOOL NotifyCommand(BOOL bWithDelay = FALSE) override;
    COLORREF OnFillBackground(CDC* pDC) override;
    void OnDrawBorder(CDC* pDC) override;
    void OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow) override;

    BOOL IsPinned() const { return m_bIsPinned; }
    // The full path of the file.
    const CString& GetPath() const { return m_strToolTip; }
    // The pin part of the button: its menu part.
    CRect GetPinRect() const;

    BOOL m_bHasPin;
    BOOL m_bIsPinned;
    // The pin glyph for a light ground (black); the look's fill clears it
    // where it painted a highlight under light text.
    BOOL m_bLightPinGlyph;
};
