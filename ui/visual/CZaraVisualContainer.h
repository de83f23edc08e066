#pragma once
// An ordered list of visual objects shown in one rectangle of one owner
// window: index 0 is drawn first (bottom), the last index is on top.
// Objects added with auto-destroy belong to the container.

#include <afxtempl.h>

#include "CZaraBaseAccessibleObject.h"
#include "CZaraRect.h"

class CZaraBaseVisualObject;
class CZaraVisualScrollBar;

class CZaraVisualContainer : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraVisualContainer)

public:
    explicit CZaraVisualContainer(CWnd* pWndOwner = NULL);
    ~CZaraVisualContainer() override;

    CZaraVisualContainer(const CZaraVisualContainer&) = delete;
    CZaraVisualContainer& operator=(const CZaraVisualContainer&) = delete;

    CWnd* GetOwner() override { return m_pWndOwner; }

    BOOL Add(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE);
    // nIndex -1 appends.
    virtual BOOL InsertAt(CZaraBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy);
    virtual void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arObjects.GetSize()); }
    CZaraBaseVisualObject* GetAt(int nIndex) const;
    int IndexOf(const CZaraBaseVisualObject* pObject) const;

    virtual void RedrawRect(const CZaraRect& rect);
    // A scroll bar moved by delta content units.
    virtual void OnScroll(CZaraVisualScrollBar* pScrollBar, double dblDelta);
    void SetClickAndHoldEvent(const CZaraRect& rect, UINT nID)
    {
        m_rectClickAndHold = rect;
        m_nClickAndHoldID = nID;
    }

    BOOL IsEditMode() const { return m_bIsEditMode; }
    void SetEditMode(BOOL bSet) { m_bIsEditMode = bSet; }
    const CZaraPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    const CZaraRect& GetRect() const { return m_rect; }

protected:
    CWnd* m_pWndOwner;
    CZaraRect m_rect;
    BOOL m_bIsEditMode;
    CArray<CZaraBaseVisualObject*, CZaraBaseVisualObject*> m_arObjects;
    CList<CZaraBaseVisualObject*, CZaraBaseVisualObject*> m_lstSel;
    CZaraPoint m_ptScrollOffset;
    UINT m_nClickAndHoldID;
    CZaraRect m_rectClickAndHold;
};
