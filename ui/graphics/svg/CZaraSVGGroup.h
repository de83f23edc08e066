#pragma once
// A group of elements ("g", "a", "defs" and the base of clip paths, masks
// and view boxes): owns its children, builds them from the XML element by
// name, keeps the style-sheet rules of its "style" elements and draws its
// children with their transforms.

#include <map>

#include "CZaraSVGBase.h"

class CZaraXmlNode;

class CZaraSVGGroup : public CZaraSVGBase {
    DECLARE_DYNCREATE(CZaraSVGGroup)

public:
    CZaraSVGGroup();
    // bLoadChildren FALSE: the class reads them itself once it knows what
    // percentages of its children resolve against.
    CZaraSVGGroup(CZaraSVGBase* pParent, const CZaraXmlElement& element, BOOL bDefs = FALSE,
                  BOOL bLoadChildren = TRUE, LPCTSTR lpszTypeName = NULL);
    ~CZaraSVGGroup() override;

    BOOL Draw(CZaraGraphicsManager* pGM) override;
    void ResolveClassStyles() override;
    void SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness) override;
    void InvertColors() override;
    void MakeGray(double dblRatio) override;
    void MakeLighter(double dblRatio) override;
    void MakeDarker(double dblRatio) override;
    void MakeBlackWhite() override;
    CZaraRect GetBoundsRect() override;
    void OnSetGraphicsManager(CZaraGraphicsManager* pGM) override;
    CZaraSVGBase* FindById(const CString& strId, BOOL bDefsOnly) override;
    BOOL LookupStyle(const CString& strName, CZaraSVGStyle& style) override;
    void CopyFrom(const CZaraSVGBase& src) override;

    BOOL LoadChildren(const CZaraXmlNode& element);
    void RemoveChildren();
    CZaraSVGBase* CreateUsedElement(CZaraSVGBase* pParentForCopy, const CZaraXmlElement& use, CString& strHref);
    void ParseStyleSheet(const CString& strText);

    const CArray<CZaraSVGBase*, CZaraSVGBase*>& GetChildren() const { return m_arChildren; }

    CArray<CZaraSVGBase*, CZaraSVGBase*> m_arChildren;
    BOOL m_bDefs;
    CString m_strTitle;
    std::map<CString, CZaraSVGStyle> m_mapStyles;  // selector, exact and case-sensitive
    BOOL m_bHasStyles;                             // rules here or below: worth searching

private:
    template <class F>
    void ForEachChild(F f)
    {
        for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i)
            f(m_arChildren[i]);
    }
    void MarkHasStyles();
    CZaraSVGBase* CreateChild(const CString& strName, const CZaraXmlElement& element);
};
