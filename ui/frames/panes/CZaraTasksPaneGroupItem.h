#pragma once
// A group of a tasks pane page: an optional caption and its tasks, which it
// owns.

#include <afxext.h>
#include <afxtempl.h>

#include "CZaraBaseAccessibleObject.h"

class CZaraTasksPanePage;
class CZaraTasksPaneTaskItem;

class CZaraTasksPaneGroupItem : public CZaraBaseAccessibleObject {
public:
    CZaraTasksPaneGroupItem(LPCTSTR lpszName, BOOL bBottomLocation, BOOL bSpecial, CZaraTasksPanePage* pPage,
                            HICON hIcon);
    ~CZaraTasksPaneGroupItem() override;

    // The position of the task in this group, -1 when it is not here.
    int IndexOf(const CZaraTasksPaneTaskItem* pTask) const;

    CZaraTasksPanePage* m_pPage;
    CString m_strName;
    CList<CZaraTasksPaneTaskItem*, CZaraTasksPaneTaskItem*> m_lstTasks;
    BOOL m_bIsBottom;
    BOOL m_bIsSpecial;
    CRect m_rectCaption;
    CRect m_rect;
    BOOL m_bIsCollapsed;
    HICON m_hIcon;
    CSize m_sizeIcon;
    COLORREF m_clrText;     // -1: the look's
    COLORREF m_clrTextHot;  // -1: the look's
    BOOL m_bVisible;
};
