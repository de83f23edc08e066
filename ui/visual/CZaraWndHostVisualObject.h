#pragma once
// A visual object that shows a real child window over its rectangle in the
// owner window: the window follows the object as it moves, scrolls and
// scales. In the container's edit mode the window is hidden and a picture
// of it is drawn instead. The window is made on first need and belongs to
// the object.

#include "CZaraBaseVisualObject.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"

class CZaraWndHostVisualObject : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraWndHostVisualObject)
public:
    // Colours of the hosted window; -1 is the default.
    enum { CLR_BACKGROUND, CLR_TEXT, CLR_BORDER, CLR_HIGHLIGHT_BACKGROUND, CLR_HIGHLIGHT_TEXT, CLR_COUNT };

    explicit CZaraWndHostVisualObject(CZaraVisualContainer* pParent = NULL, CRuntimeClass* pWndClass = NULL);
    ~CZaraWndHostVisualObject() override;

    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void SetScrollOffset(const CZaraPoint& ptOffset) override;
    void OnRectChanged(const CZaraRect& rectPrev) override;
    void OnAddedToContainer(CZaraVisualContainer* pContainer) override;

    virtual CWnd* CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent);
    virtual void UpdateWndPos();

    // The window, made when the owner window exists.
    CWnd* GetHostedWnd();
    // The window when it exists; never made here.
    CWnd* PeekHostedWnd() const { return m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL ? m_pWnd : NULL; }
    void SetTextFormat(const CZaraTextFormat& textFormat);
    const CZaraTextFormat& GetTextFormat() const { return m_TextFormat; }
    void SetColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrBorder, COLORREF clrHighlightBackground,
                   COLORREF clrHighlightText);
    COLORREF GetColor(int nIndex) const { return nIndex >= 0 && nIndex < CLR_COUNT ? m_clr[nIndex] : (COLORREF)-1; }
    BOOL HasSnapshot() const { return m_hbmpSnapshot != NULL; }

protected:
    void DropSnapshot();
    void TakeSnapshot();

    CZaraImage m_imgSnapshot;
    HBITMAP m_hbmpSnapshot;
    CZaraTextFormat m_TextFormat;
    CWnd* m_pWnd;
    CFont m_font;
    CRuntimeClass* m_pWndClass;
    COLORREF m_clr[CLR_COUNT];
};
