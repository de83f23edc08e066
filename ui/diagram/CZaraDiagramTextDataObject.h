#pragma once
// One text of a diagram item (a caption, a table row, a label): the text,
// the brush and format it is drawn with, and its size as last measured by
// the item. It lives in its item's data-object list.

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraRect.h"
#include "CZaraSize.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualDataObject.h"

class CZaraGraphicsManager;

class CZaraDiagramTextDataObject : public CZaraVisualDataObject {
    DECLARE_DYNCREATE(CZaraDiagramTextDataObject)

public:
    CZaraDiagramTextDataObject(LPCTSTR lpszText, const CZaraColor& color);
    CZaraDiagramTextDataObject(LPCTSTR lpszText, const CZaraBrush& brush);
    CZaraDiagramTextDataObject(const CZaraDiagramTextDataObject& src);
    ~CZaraDiagramTextDataObject() override;

    CZaraDiagramTextDataObject& operator=(const CZaraDiagramTextDataObject&) = delete;

    CZaraVisualDataObject* CreateCopy() const override;
    void CopyFrom(const CZaraVisualDataObject& src) override;

    // Width limit from the owner when the format wraps; not stored.
    virtual CZaraSize CalcTextSize(CZaraGraphicsManager* pGM, CZaraBaseVisualObject* pOwner);
    // The owner clips; rectClip is not used here.
    virtual void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraRect& rectClip);
    virtual CString GetText() const { return m_strText; }
    // The in-place editor's store: marks nothing dirty.
    virtual BOOL SetText(const CString& strText);
    virtual BOOL ValidateText(const CString& strText);

    void SetText(LPCTSTR lpszText, BOOL bRedraw);
    void SetText(LPCTSTR lpszText, const CZaraColor& color, BOOL bRedraw);
    void SetText(LPCTSTR lpszText, const CZaraBrush& brush, BOOL bRedraw);
    void SetTextFormat(const CZaraTextFormat& textFormat);
    const CZaraTextFormat& GetTextFormat() const { return m_textFormat; }
    const CZaraBrush& GetTextBrush() const { return m_brText; }
    void SetTextSize(const CZaraSize& size) { m_szText = size; }
    const CZaraSize& GetTextSize() const { return m_szText; }
    void ScaleTextFormat(double dblRatio) { m_textFormat.Scale(dblRatio); }

    // The library's regular UI font, centred both ways.
    static void CreateDefaultTextFormat(CZaraTextFormat& textFormat);
    void EnsureDefaultTextFormat();

protected:
    CZaraDiagramTextDataObject();

    void MarkOwnerDirty(BOOL bRedraw);

    CString m_strText;
    CZaraBrush m_brText;
    CZaraTextFormat m_textFormat;
    CZaraSize m_szText;
};
