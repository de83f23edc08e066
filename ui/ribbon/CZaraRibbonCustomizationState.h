#pragma once
// How the user customised the ribbon: hidden categories and panels, the
// order of a category's panels, user-given names and the categories and
// panels the user created. The ribbon bar keeps one; categories and panels
// ask it through their customisation keys.

#include <afxtempl.h>

class CZaraRibbonCategory;
class CZaraRibbonPanel;

// A panel the user created.
struct CZaraRibbonCustomPanel {
    int nKey = -1;
    CString strName;
};

// A category the user created, with its panels (owned).
struct CZaraRibbonCustomCategory {
    ~CZaraRibbonCustomCategory();
    int nKey = -1;
    CString strName;
    CArray<CZaraRibbonCustomPanel*, CZaraRibbonCustomPanel*> arPanels;
};

class CZaraRibbonCustomizationState {
public:
    static constexpr int kHiddenIndex = 9999;

    CZaraRibbonCustomizationState() = default;
    ~CZaraRibbonCustomizationState();
    CZaraRibbonCustomizationState(const CZaraRibbonCustomizationState&) = delete;
    CZaraRibbonCustomizationState& operator=(const CZaraRibbonCustomizationState&) = delete;

    // (panel key << 16) | (category key & 0xFFFF); -1 without a positive
    // panel key, a category or a category key of 0 or more.
    static int GetPanelKey(const CZaraRibbonPanel* pPanel);

    BOOL IsCategoryHidden(const CZaraRibbonCategory* pCategory) const;
    BOOL IsPanelHidden(const CZaraRibbonPanel* pPanel) const;
    BOOL GetCategoryName(const CZaraRibbonCategory* pCategory, CString& strName) const;
    BOOL GetPanelName(const CZaraRibbonPanel* pPanel, CString& strName) const;
    int GetPanelIndex(const CZaraRibbonPanel* pPanel) const;
    // The panels in display order; assigns indexes first when any lacks one.
    void ArrangePanels(const CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arIn,
                       CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arOut);
    CZaraRibbonCustomCategory* FindCustomCategory(int nCategoryKey) const;
    CZaraRibbonCustomPanel* FindCustomPanel(const CZaraRibbonPanel* pPanel) const;
    CZaraRibbonCustomPanel* FindCustomPanelInCategory(int nCategoryKey, int nPanelKey) const;
    CZaraRibbonCustomPanel* FindCustomPanelByKey(int nPanelKey) const;
    static CZaraRibbonCustomPanel* FindPanelOfCustomCategory(const CZaraRibbonCustomCategory* pCategory,
                                                             int nPanelKey);

    // ---- fields, in their declared order (the ribbon bar's customisation
    // code fills them; the records are owned)
    CArray<int, int> m_arHiddenCategories;
    CMap<int, int, CString, LPCTSTR> m_mapCategoryNames;
    CArray<CZaraRibbonCustomCategory*, CZaraRibbonCustomCategory*> m_arCustomCategories;
    CArray<int, int> m_arHiddenPanels;
    CMap<int, int, int, int> m_mapPanelIndexes;
    CMap<int, int, CString, LPCTSTR> m_mapPanelNames;
    CMap<int, int, CZaraRibbonCustomPanel*, CZaraRibbonCustomPanel*> m_mapCustomPanels;
};
