#pragma once
// An item of a tree map: a leaf with a value or a group with children.
// Rectangles are in the tree map's coordinates.

#include <afxwin.h>

#include "CZaraBrush.h"
#include "CZaraRect.h"
#include "CZaraSize.h"

class CZaraGraphicsManager;
class CZaraTextFormat;
class CZaraTreeMap;
class CZaraTreeMapGroup;

class CZaraBaseTreeMapNode : public CObject {
    DECLARE_DYNAMIC(CZaraBaseTreeMapNode)

public:
    CZaraBaseTreeMapNode();
    ~CZaraBaseTreeMapNode() override;

    CZaraBaseTreeMapNode(const CZaraBaseTreeMapNode&) = delete;
    CZaraBaseTreeMapNode& operator=(const CZaraBaseTreeMapNode&) = delete;

    virtual void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, const CZaraBrush& brBorder) = 0;
    virtual void RecalcLayout(CZaraGraphicsManager* pGM);
    virtual void OnScaleRatioChanged(double dblRatio);
    virtual void SetRect(const CZaraRect& rect);
    // The node itself when the point is inside or on the border.
    virtual CZaraBaseTreeMapNode* HitTest(const CZaraPoint& pt);

    double GetValue() const { return m_dblValue; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& strLabel) { m_strLabel = strLabel; }
    DWORD_PTR GetData() const { return m_dwUserData; }
    void SetData(DWORD_PTR dwData) { m_dwUserData = dwData; }
    const CZaraRect& GetRect() const { return m_rect; }
    CZaraTreeMapGroup* GetParentGroup() const { return m_pParent; }
    CZaraTreeMap* GetOwner() const { return m_pOwner; }
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetFillBrush(const CZaraBrush& brush) { m_brFill = brush; }
    const CZaraSize& GetMargin() const { return m_sizeMargin; }

    // Drawn twice, shifted by one unit in black as a shadow; skipped when
    // it does not fit and the format neither clips nor ends with "...".
    void DrawCaptionText(CZaraGraphicsManager* pGM, const CString& strText, const CZaraRect& rect,
                         const CZaraBrush& brText, const CZaraTextFormat& format);

protected:
    friend class CZaraTreeMapGroup;
    friend class CZaraTreeMap;

    double m_dblValue;
    CString m_strLabel;
    DWORD_PTR m_dwUserData;
    CZaraRect m_rect;
    CZaraTreeMapGroup* m_pParent;
    CZaraTreeMap* m_pOwner;
    CZaraBrush m_brFill;
    // Groups only; (-1, -1) inherits the nearest ancestor's.
    CZaraSize m_sizeMargin;
};
