#pragma once
// One titled group of ribbon elements inside a category. This holds what
// the elements ask of their panel: its elements (owned), its category, its
// display modes, the menu-mode flag and the element whose popup is open;
// the layout, drawing and input of the panel come with it later.

#include "CZaraBaseAccessibleObject.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonCategory;
class CZaraRibbonPanelMenuBar;

class CZaraRibbonPanel : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraRibbonPanel)
public:
    explicit CZaraRibbonPanel(LPCTSTR lpszName = nullptr);
    ~CZaraRibbonPanel() override;

    // Takes the element over; index -1 appends.
    virtual void Insert(CZaraBaseRibbonElement* pElement, int nIndex);
    void Add(CZaraBaseRibbonElement* pElement) { Insert(pElement, -1); }
    int GetCount() const { return (int)m_arPanelElements.GetSize(); }
    CZaraBaseRibbonElement* GetElement(int nIndex) const;

    CZaraRibbonCategory* GetParentCategory() const { return m_pCategory; }
    CZaraRibbonPanelMenuBar* GetParentMenuBar() const { return m_pHostMenuBar; }
    const CString& GetName() const { return m_strPanelName; }

    // The element is one of the panel's or held by one of them.
    BOOL HasElement(const CZaraBaseRibbonElement* pElement) const;
    // The first element whose popup is open.
    CZaraBaseRibbonElement* GetDroppedDown() const;
    virtual BOOL IsHiddenByMode() const;

    BOOL IsMenuMode() const { return m_bMenuLayout; }
    virtual BOOL IsMainPanel() const { return FALSE; }
    // The rectangle a popup opened from the panel is anchored to; none here.
    virtual BOOL GetMenuAnchorRect(CRect& rect) { return FALSE; }
    virtual void OnSelectElement(CZaraBaseRibbonElement* pElement) {}
    const CRect& GetRect() const { return m_rectPanel; }
    // The panel without its caption strip; empty when it has none laid out.
    CRect GetContentRect() const;

    CString m_strPanelName;
    CZaraRibbonCategory* m_pCategory;
    DWORD m_dwVisibleModes;
    CRect m_rectPanel;
    CZaraRibbonPanelMenuBar* m_pHostMenuBar;
    BOOL m_bMenuLayout;
    CRect m_rectCaptionArea;
    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arPanelElements;
};
