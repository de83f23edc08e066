#pragma once
// A tree map: weighted groups and leaves shown as nested rectangles whose
// areas follow their values. A click on an item posts
// ZARA_ON_CLICK_TREEMAP_NODE to the owner window's owner (wParam the
// object's ID, lParam the CZaraBaseTreeMapNode*).

#include "CZaraBaseVisualObject.h"
#include "CZaraTreeMapGroup.h"
#include "CZaraTreeMapNode.h"

extern const UINT ZARA_ON_CLICK_TREEMAP_NODE;

class CZaraTreeMap : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraTreeMap)

public:
    // Layout types.
    enum { LAYOUT_SLICE = 0, LAYOUT_SPLIT = 1 };

    CZaraTreeMap();
    ~CZaraTreeMap() override;

    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    virtual void FireClickEvent(CZaraBaseTreeMapNode* pNode);

    // 0 slices by depth, anything else splits into balanced halves.
    void SetLayoutType(int nType);
    int GetLayoutType() const { return m_nLayoutType; }
    void SetBorderBrush(const CZaraBrush& brush);
    const CZaraBrush& GetBorderBrush() const { return m_brBorder; }
    // Negative parts count as 0.
    void SetGroupMargin(const CZaraSize& size);
    CZaraSize GetGroupMargin() const { return m_root.GetMargin(); }
    // Takes ownership.
    void AddGroup(CZaraTreeMapGroup* pGroup);
    // NULL over nothing or over the root's own margin.
    CZaraBaseTreeMapNode* HitTestNode(const CZaraPoint& pt);
    CZaraTreeMapGroup& GetRootGroup() { return m_root; }
    const CZaraTreeMapGroup& GetRootGroup() const { return m_root; }

private:
    CZaraTreeMapGroup m_root;
    CZaraBrush m_brBorder;
    int m_nLayoutType;
    CZaraBaseTreeMapNode* m_pPressed;
};
