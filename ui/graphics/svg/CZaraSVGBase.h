#pragma once
// One element of an SVG picture: its presentation values as read, its
// parent, and the operations every element answers (drawing, colour
// operations, bounds, look-ups by id, copies). Values an element leaves
// unset are taken from its ancestors when it draws.

#include "afx.h"
#include "afxtempl.h"

#include "CZaraGraphicsManager.h"
#include "CZaraPoint.h"
#include "CZaraRect.h"
#include "CZaraSVGBrush.h"
#include "CZaraSVGStyle.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "CZaraXmlElement.h"

class CZaraGeometry;

class CZaraSVGBase : public CObject {
    DECLARE_DYNAMIC(CZaraSVGBase)

public:
    CZaraSVGBase();
    // lpszTypeName: the element's name, known before the attributes are read
    // so that a class rule found there can empty it.
    CZaraSVGBase(CZaraSVGBase* pParent, const CZaraXmlElement& element, LPCTSTR lpszTypeName = NULL);
    ~CZaraSVGBase() override {}

    // ---- virtual operations
    virtual CStringArray* GetErrorList();
    virtual BOOL IsAlphaMaskPass() const;
    virtual BOOL IsPreserveAspectRatio() const { return FALSE; }
    virtual BOOL Draw(CZaraGraphicsManager* pGM) = 0;
    virtual void ResolveClassStyles();
    virtual void SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness);
    virtual void InvertColors();
    virtual void MakeGray(double dblRatio);
    virtual void MakeLighter(double dblRatio);
    virtual void MakeDarker(double dblRatio);
    virtual void MakeBlackWhite();
    virtual CZaraRect GetBoundsRect() = 0;
    virtual void OnSetGraphicsManager(CZaraGraphicsManager*) {}
    virtual CZaraSVGBase* FindById(const CString& strId, BOOL bDefsOnly);
    virtual BOOL LookupStyle(const CString&, CZaraSVGStyle&) { return FALSE; }
    virtual CZaraRect GetViewBoxRect() const { return CZaraRect(); }
    virtual void CopyFrom(const CZaraSVGBase& src);
    virtual BOOL ResolvePercent(double& dblValue, BOOL bHorz, BOOL bSize);
    virtual CZaraGeometry* CreateGeometry() { return NULL; }
    virtual CZaraGeometry* GetGeometry() { return NULL; }

    // ---- tree
    CZaraSVGBase* GetParent() const { return m_pParent; }
    CZaraSVGBase* GetRoot();
    int GetDepth() const;
    // A new object of this class (a plain view box for a symbol) holding a
    // copy; null when it cannot be made or the nesting bound is reached.
    CZaraSVGBase* CreateCopy(CZaraSVGBase* pNewParent);
    void AddError(const CString& strMessage);

    // ---- attributes
    void ReadAttributes(const CZaraXmlElement& element, BOOL bAppendTransforms);
    double ReadNumber(const CZaraXmlElement& element, LPCTSTR lpszName, double dblDefault,
                      BOOL* pbAbsolute = NULL, BOOL bFractionIsPercent = FALSE);
    double ReadLength(const CZaraXmlElement& element, LPCTSTR lpszName, BOOL bHorz, BOOL bSize, double dblDefault);
    BOOL ReadTransform(const CZaraXmlElement& element, LPCTSTR lpszName, BOOL bAppend);
    BOOL ReadStrokeAttributes(const CZaraXmlElement& element);
    BOOL ReadFontAttributes(const CZaraXmlElement& element);
    BOOL ReadStyleAttribute(const CZaraXmlElement& element, LPCTSTR lpszName = _T("style"));

    // ---- styles
    void ApplyStyle(CZaraSVGStyle style);
    // The ancestors' class rules first, then this element's.
    void ResolveOwnClassStyles();
    BOOL ApplyStyleText(const CString& strDeclarations);

    // ---- effective values
    CZaraSVGBrush* GetEffectiveBrush(BOOL bFill, BOOL bUseDefault);
    // The paint this element or its nearest ancestor gives, as read.
    CZaraSVGBrush* ResolvePaint(BOOL bFill);
    // The colour this element or its nearest ancestor sets; pNotFound when
    // none does.
    CZaraSVGBrush* FindColor(CZaraSVGBrush* pNotFound);
    double GetEffectiveFillOpacity() const;
    double GetEffectiveStrokeOpacity() const;
    double GetEffectiveStrokeWidth(BOOL bDefaultOne) const;
    // The stroke's cap, join, dashes and offset, each from the nearest
    // element that gives it; null when none does.
    // The nearest stroke style, this element's first, that is not the
    // default one; NULL when none is.
    CZaraStrokeStyle* FindStrokeStyle();
    CZaraStrokeStyle* GetEffectiveStrokeStyle(double dblWidth, BOOL& bCreated);
    // One of the stroke style's properties as written; "inherit" leaves it
    // to the parent.
    void SetStrokeProperty(int nProperty, const CString& strValue);
    CString GetEffectiveFillRule() const;
    BOOL IsFillRuleNonZero() const { return GetEffectiveFillRule() != _T("evenodd"); }
    const CZaraTextFormat& GetEffectiveTextFormat();
    void EnsureOwnTextFormat();

    // Set while a group resolves the brush of a mask: the alpha-mask
    // working copies are not made meanwhile.
    static void SetResolvingMaskBrush(BOOL bSet);

    void RemoveAllTransforms() { m_arTransforms.RemoveAll(); }
    BOOL HasTransforms() const { return !m_arTransforms.IsEmpty(); }
    BOOL PushTransforms(CZaraGraphicsManager* pGM);
    BOOL DrawMarkers(CZaraGraphicsManager* pGM);
    CZaraRect GetPointsBounds();
    // The cache, filled by GetPointsBounds while it is all zero.
    CZaraRect GetCachedPointsBounds(CZaraRect& rectCache);

    CZaraSVGBase* m_pParent;
    CString m_strId;
    CString m_strClass;
    CString m_strTypeName;
    double m_dblOpacity;
    double m_dblStrokeOpacity;
    CZaraSVGBrush m_brStroke;
    CZaraSVGBrush m_brStrokeMask;
    double m_dblStrokeWidth;
    CZaraStrokeStyle m_StrokeStyle;
    double m_dblFillOpacity;
    CZaraSVGBrush m_brFill;
    CString m_strFillRule;
    CZaraSVGBrush m_brFillMask;
    CZaraSVGBrush m_brColor;
    CZaraPoint m_ptLocation;
    CZaraTextFormat m_TextFormat;
    BOOL m_bOwnTextFormat;
    BOOL m_bVisible;
    // FALSE for display="none": the element and all below it are left out.
    BOOL m_bDisplayed;
    CZaraTransformMatrices m_arTransforms;
    CString m_strClipPathId;
    CString m_strMaskId;
    CString m_strMarkerStartId;
    CZaraPoint m_ptMarkerStart;
    double m_dblMarkerStartAngle;
    CString m_strMarkerEndId;
    CZaraPoint m_ptMarkerEnd;
    double m_dblMarkerEndAngle;

protected:
    static double Opacity(double dblOwn, double dblOpacity);
    void SetDefaults();
};

// The effective paint of one draw call of a shape; puts back the opacities
// it set on the brushes when it ends.
class CZaraSVGPaintContext {
public:
    explicit CZaraSVGPaintContext(CZaraSVGBase* pElement);
    ~CZaraSVGPaintContext();

    const CZaraBrush& Fill() const;
    const CZaraBrush& Stroke() const;

    CZaraSVGBrush* m_pFillBrush;
    CZaraSVGBrush* m_pStrokeBrush;
    double m_dblStrokeWidth;
    CZaraStrokeStyle* m_pStrokeStyle;
    BOOL m_bOwnStrokeStyle;

private:
    CZaraSVGBrush m_brSharedStroke;

    CZaraSVGPaintContext(const CZaraSVGPaintContext&) = delete;
    CZaraSVGPaintContext& operator=(const CZaraSVGPaintContext&) = delete;
};
