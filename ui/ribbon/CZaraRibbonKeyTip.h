#pragma once
// The small label that shows one element's key while the ribbon is driven
// from the keyboard: a topmost popup that never activates, placed by the
// element and kept on the monitor's work area. The ribbon bar owns the
// list of key tips and shows or hides each as keys are typed.

#include "afxwin.h"

class CZaraBaseRibbonElement;

class CZaraRibbonKeyTip : public CWnd {
public:
    CZaraRibbonKeyTip(CZaraBaseRibbonElement* pElement, BOOL bIsMenu);
    ~CZaraRibbonKeyTip() override;

    // Shows the key tip, placing it anew when asked (or when it has no
    // window yet); FALSE when the element gives it no place.
    BOOL Show(BOOL bRepos);
    void Hide();
    // The shadows of the open popups are drawn again where the key tip was.
    void UpdateMenuShadow();

    CZaraBaseRibbonElement* GetElement() const { return m_pElement; }
    BOOL IsMenuKey() const { return m_bIsMenu; }
    const CRect& GetScreenRect() const { return m_rectScreen; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    // The font the element's ribbon bar draws with.
    HFONT GetKeyTipFont() const;

    CZaraBaseRibbonElement* m_pElement;
    CRect m_rectScreen;
    BOOL m_bIsMenu;
};
