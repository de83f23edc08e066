#pragma once
// The first button of a menu bar while an MDI child is maximised: the
// child's small icon, opening the child's system menu. Never stored, never
// edited in customisation.

#include "CZaraToolbarMenuButton.h"

class CZaraToolbarSystemMenuButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CZaraToolbarSystemMenuButton)
public:
    CZaraToolbarSystemMenuButton();
    // A null icon takes the library's default window icon.
    CZaraToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    void Serialize(CArchive& /*ar*/) override {}
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDblClk(CWnd* pWnd) override;
    BOOL CanBeStored() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL CreateFromMenu(HMENU hMenu) override;
    HMENU CreateMenu() const override;
    void OnAfterCreatePopupMenu() override;
    BOOL IsOrdinaryMenuButton() const override { return FALSE; }

    HICON GetIcon() const { return m_hIcon; }
    HMENU GetSystemMenu() const { return m_hSystemMenu; }

    // SC_CLOSE is on the menu neither greyed nor disabled (or not on it).
    static BOOL IsCloseEnabled(HMENU hSystemMenu);

protected:
    HICON m_hIcon;
    HMENU m_hSystemMenu;  // the child's; not owned
};
