#pragma once
// A group of a tree map: a caption band over its children, which it keeps
// sorted by value (largest first), owns and lays out.

#include <afxtempl.h>

#include "CZaraBaseTreeMapNode.h"
#include "CZaraTextFormat.h"

class CZaraTreeMapGroup : public CZaraBaseTreeMapNode {
    DECLARE_DYNAMIC(CZaraTreeMapGroup)

public:
    CZaraTreeMapGroup();
    // A NULL format takes the regular UI font, centred and unclipped.
    CZaraTreeMapGroup(const CZaraBrush& brFill, LPCTSTR lpszLabel, const CZaraColor& clrText,
                      const CZaraTextFormat* pTextFormat = NULL, DWORD_PTR dwUserData = 0);
    ~CZaraTreeMapGroup() override;

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, const CZaraBrush& brBorder) override;
    void RecalcLayout(CZaraGraphicsManager* pGM) override;
    void OnScaleRatioChanged(double dblRatio) override;
    // Deflated by the margin (the nearest ancestor's when not set).
    void SetRect(const CZaraRect& rect) override;
    CZaraBaseTreeMapNode* HitTest(const CZaraPoint& pt) override;

    // Takes ownership; recolours the children unless they keep their colours.
    void AddChild(CZaraBaseTreeMapNode* pNode);
    void RemoveAll();
    double SumValues(int nFirst, int nLast) const;
    void LayoutSlice(CZaraGraphicsManager* pGM, int nFirst, int nLast, const CZaraRect& rect, BOOL bHorizontal);
    void LayoutSplit(CZaraGraphicsManager* pGM, int nFirst, int nLast, const CZaraRect& rect);

    int GetCount() const { return static_cast<int>(m_arChildren.GetSize()); }
    CZaraBaseTreeMapNode* GetChild(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arChildren[nIndex] : NULL;
    }
    const CZaraBrush& GetCaptionTextBrush() const { return m_brCaptionText; }
    void SetCaptionTextBrush(const CZaraBrush& brush) { m_brCaptionText = brush; }
    const CZaraTextFormat& GetCaptionTextFormat() const { return m_formatCaption; }
    void SetCaptionTextFormat(const CZaraTextFormat& format) { m_formatCaption = format; }
    const CZaraRect& GetCaptionRect() const { return m_rectCaption; }
    const CZaraBrush& GetCaptionBackBrush() const { return m_brCaptionBack; }
    BOOL IsKeepChildColors() const { return m_bKeepChildColors; }
    void SetKeepChildColors(BOOL bKeep) { m_bKeepChildColors = bKeep; }
    void SetMargin(const CZaraSize& size) { m_sizeMargin = size; }

private:
    CArray<CZaraBaseTreeMapNode*, CZaraBaseTreeMapNode*> m_arChildren;
    CZaraBrush m_brCaptionText;
    CZaraTextFormat m_formatCaption;
    CZaraRect m_rectCaption;
    CZaraBrush m_brCaptionBack;
    BOOL m_bKeepChildColors;
};
