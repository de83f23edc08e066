/*
 * Answers what the user changed about a ribbon: what is hidden, what it is called and in which
 * order panels stand. Categories are looked up by their own key, panels by a packed key that joins
 * panel and category, and -1 stands for a panel that cannot be looked up. User-made categories and
 * panels live in separate owned records, whose names win over the name maps. The queries leave the
 * state alone; ArrangePanels is the one method here that writes to it, filling in the panel
 * indexes.
 */
#include "CZaraRibbonCustomizationState.h"

#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"

namespace {

bool Contains(const CArray<int, int>& ar, int nValue)
{
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
        if (ar[i] == nValue)
            return true;
    }
    return false;
}

}  // namespace

// The panel records belong to this category alone; a record also placed in another owner's list
// would be deleted twice.
CZaraRibbonCustomCategory::~CZaraRibbonCustomCategory()
{
    for (INT_PTR i = 0; i < arPanels.GetSize(); ++i)
        delete arPanels[i];
}

// Frees both owned sets: the categories, which delete their own panels, and the panels held
// directly in the map. A panel record must therefore stand in one of the two, not in both.
CZaraRibbonCustomizationState::~CZaraRibbonCustomizationState()
{
    for (INT_PTR i = 0; i < m_arCustomCategories.GetSize(); ++i)
        delete m_arCustomCategories[i];
    for (POSITION pos = m_mapCustomPanels.GetStartPosition(); pos != nullptr;) {
        int nKey = 0;
        CZaraRibbonCustomPanel* pPanel = nullptr;
        m_mapCustomPanels.GetNextAssoc(pos, nKey, pPanel);
        delete pPanel;
    }
}

// For panel key 2 in category key 3 the result is 0x00020003, that is 131075. Category key 0 is
// accepted here, although the category queries below want a key above 0.
int CZaraRibbonCustomizationState::GetPanelKey(const CZaraRibbonPanel* pPanel)
{
    if (pPanel == nullptr || pPanel->m_nCustomizationKey <= 0 || pPanel->GetParentCategory() == nullptr)
        return -1;
    const int nCategoryKey = pPanel->GetParentCategory()->GetKey();
    if (nCategoryKey < 0)
        return -1;
    // Unsigned: a panel key above 32767 shifts into the sign bit.
    return (int)(((unsigned int)pPanel->m_nCustomizationKey << 16) | ((unsigned int)nCategoryKey & 0xFFFFu));
}

BOOL CZaraRibbonCustomizationState::IsCategoryHidden(const CZaraRibbonCategory* pCategory) const
{
    return pCategory != nullptr && pCategory->GetKey() > 0 && Contains(m_arHiddenCategories, pCategory->GetKey());
}

BOOL CZaraRibbonCustomizationState::IsPanelHidden(const CZaraRibbonPanel* pPanel) const
{
    const int nKey = GetPanelKey(pPanel);
    return nKey != -1 && Contains(m_arHiddenPanels, nKey);
}

// On FALSE strName keeps what the caller put in it, so a default name can be passed in.
BOOL CZaraRibbonCustomizationState::GetCategoryName(const CZaraRibbonCategory* pCategory, CString& strName) const
{
    if (pCategory == nullptr || pCategory->GetKey() <= 0)
        return FALSE;
    if (CZaraRibbonCustomCategory* pCustom = FindCustomCategory(pCategory->GetKey())) {
        strName = pCustom->strName;
        return TRUE;
    }
    return m_mapCategoryNames.Lookup(pCategory->GetKey(), strName);
}

BOOL CZaraRibbonCustomizationState::GetPanelName(const CZaraRibbonPanel* pPanel, CString& strName) const
{
    if (CZaraRibbonCustomPanel* pCustom = FindCustomPanel(pPanel)) {
        strName = pCustom->strName;
        return TRUE;
    }
    const int nKey = GetPanelKey(pPanel);
    return nKey != -1 && m_mapPanelNames.Lookup(nKey, strName);
}

int CZaraRibbonCustomizationState::GetPanelIndex(const CZaraRibbonPanel* pPanel) const
{
    const int nKey = GetPanelKey(pPanel);
    int nIndex = -1;
    if (nKey == -1 || !m_mapPanelIndexes.Lookup(nKey, nIndex))
        return -1;
    return nIndex;
}

// Fills arOut with the panels of arIn sorted by stored index. The two must be different arrays,
// because arOut is emptied before arIn is read.
void CZaraRibbonCustomizationState::ArrangePanels(const CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arIn,
                                                  CArray<CZaraRibbonPanel*, CZaraRibbonPanel*>& arOut)
{
    arOut.RemoveAll();
    if (arIn.GetSize() == 0)
        return;
    bool bMissing = false;
    for (INT_PTR i = 0; i < arIn.GetSize() && !bMissing; ++i)
        bMissing = GetPanelIndex(arIn[i]) < 0;
    // One panel without an index renumbers them all in the order given. Hidden panels take
    // kHiddenIndex and use up no number: visible, hidden, visible becomes 0, 9999, 1.
    if (bMissing) {
        int nCounter = 0;
        for (INT_PTR i = 0; i < arIn.GetSize(); ++i) {
            const int nKey = GetPanelKey(arIn[i]);
            if (nKey == -1)
                continue;
            m_mapPanelIndexes[nKey] = IsPanelHidden(arIn[i]) ? kHiddenIndex : nCounter++;
        }
    }
    // Insertion sort: a panel goes before the first one with a greater index, so equal indexes
    // keep their order from arIn. Indexes 2, 0, 9999, 1 come out as 0, 1, 2, 9999.
    for (INT_PTR i = 0; i < arIn.GetSize(); ++i) {
        const int nIndex = GetPanelIndex(arIn[i]);
        INT_PTR nAt = arOut.GetSize();
        for (INT_PTR j = 0; j < arOut.GetSize(); ++j) {
            if (GetPanelIndex(arOut[j]) > nIndex) {
                nAt = j;
                break;
            }
        }
        arOut.InsertAt(nAt, arIn[i]);
    }
}

CZaraRibbonCustomCategory* CZaraRibbonCustomizationState::FindCustomCategory(int nCategoryKey) const
{
    for (INT_PTR i = 0; i < m_arCustomCategories.GetSize(); ++i) {
        if (m_arCustomCategories[i]->nKey == nCategoryKey)
            return m_arCustomCategories[i];
    }
    return nullptr;
}

// Looks in the panel's own custom category first, since the same panel key may occur in several
// categories; the search by key alone is the fallback.
CZaraRibbonCustomPanel* CZaraRibbonCustomizationState::FindCustomPanel(const CZaraRibbonPanel* pPanel) const
{
    if (pPanel == nullptr || !pPanel->m_bCopiedElements)
        return nullptr;
    const CZaraRibbonCategory* pCategory = pPanel->GetParentCategory();
    if (pCategory != nullptr && pCategory->IsCustom()) {
        if (CZaraRibbonCustomPanel* pFound = FindCustomPanelInCategory(pCategory->GetKey(), pPanel->m_nCustomizationKey))
            return pFound;
    }
    return FindCustomPanelByKey(pPanel->m_nCustomizationKey);
}

// Goes on to a further category record with the same key when the first lacks the panel.
CZaraRibbonCustomPanel* CZaraRibbonCustomizationState::FindCustomPanelInCategory(int nCategoryKey,
                                                                                 int nPanelKey) const
{
    for (INT_PTR i = 0; i < m_arCustomCategories.GetSize(); ++i) {
        if (m_arCustomCategories[i]->nKey != nCategoryKey)
            continue;
        if (CZaraRibbonCustomPanel* pFound = FindPanelOfCustomCategory(m_arCustomCategories[i], nPanelKey))
            return pFound;
    }
    return nullptr;
}

CZaraRibbonCustomPanel* CZaraRibbonCustomizationState::FindCustomPanelByKey(int nPanelKey) const
{
    if (nPanelKey <= 0)
        return nullptr;
    // Compares the key inside the record, not the map's key, so the whole map is walked instead of
    // looked up.
    for (POSITION pos = m_mapCustomPanels.GetStartPosition(); pos != nullptr;) {
        int nKey = 0;
        CZaraRibbonCustomPanel* pPanel = nullptr;
        m_mapCustomPanels.GetNextAssoc(pos, nKey, pPanel);
        if (pPanel != nullptr && pPanel->nKey == nPanelKey)
            return pPanel;
    }
    for (INT_PTR i = 0; i < m_arCustomCategories.GetSize(); ++i) {
        if (CZaraRibbonCustomPanel* pFound = FindPanelOfCustomCategory(m_arCustomCategories[i], nPanelKey))
            return pFound;
    }
    return nullptr;
}

CZaraRibbonCustomPanel* CZaraRibbonCustomizationState::FindPanelOfCustomCategory(
    const CZaraRibbonCustomCategory* pCategory, int nPanelKey)
{
    if (pCategory == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < pCategory->arPanels.GetSize(); ++i) {
        if (pCategory->arPanels[i]->nKey == nPanelKey)
            return pCategory->arPanels[i];
    }
    return nullptr;
}
