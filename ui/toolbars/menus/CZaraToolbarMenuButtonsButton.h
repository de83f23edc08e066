#pragma once
// A window button at the end of a menu bar while an MDI child is
// maximised: minimise, restore or close. The menu bar sends its system
// command to the child. Never stored.

#include "CZaraToolbarButton.h"

class CZaraToolbarMenuButtonsButton : public CZaraToolbarButton {
    DECLARE_DYNCREATE(CZaraToolbarMenuButtonsButton)
public:
    CZaraToolbarMenuButtonsButton() : m_uiSystemCommand(0) {}
    explicit CZaraToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

    void Serialize(CArchive& /*ar*/) override {}
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }

    UINT m_uiSystemCommand;
};
