#pragma once
// A tab page of the ribbon: the panels it owns, shown when its tab is
// active. This holds what the elements and panels ask of their category:
// its ribbon bar, its panels, its display modes and the element whose popup
// is open; its layout, tab and drawing come with it later.

#include "CZaraBaseAccessibleObject.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonBar;
class CZaraRibbonPanel;

class CZaraRibbonCategory : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraRibbonCategory)
public:
    CZaraRibbonCategory();
    ~CZaraRibbonCategory() override;

    CZaraRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    void SetParentRibbonBar(CZaraRibbonBar* pBar) { m_pParentRibbonBar = pBar; }

    // Takes the panel over (the category deletes it).
    CZaraRibbonPanel* AddPanel(CZaraRibbonPanel* pPanel);
    int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
    CZaraRibbonPanel* GetPanel(int nIndex) const;
    int GetPanelIndex(const CZaraRibbonPanel* pPanel) const;
    // The first panel that is or holds the element.
    CZaraRibbonPanel* FindPanelWithElem(const CZaraBaseRibbonElement* pElement) const;
    // The first element of the panels whose popup is open.
    CZaraBaseRibbonElement* GetDroppedDown() const;

    // The category's key in the bar's customisation record; 0 or less: none.
    int GetKey() const { return m_nKey; }
    void SetKey(int nKey) { m_nKey = nKey; }
    // Created by customisation: its panels are looked up under its key.
    BOOL IsCustom() const { return m_bIsCustom; }
    void SetCustom(BOOL bSet = TRUE) { m_bIsCustom = bSet; }

    DWORD GetModeMask() const { return m_dwModeMask; }
    void SetModeMask(DWORD dwMask) { m_dwModeMask = dwMask; }
    // With a bar, hidden when the masks share no bit.
    virtual BOOL IsHiddenByMode() const;

protected:
    CZaraRibbonBar* m_pParentRibbonBar;
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> m_arPanels;
    DWORD m_dwModeMask;
    int m_nKey;
    BOOL m_bIsCustom;
};
