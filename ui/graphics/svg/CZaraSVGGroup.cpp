/*
 * Loads a container element's children into a tree it owns, and draws, searches, recolours,
 * measures and copies that tree. LoadChildren walks the XML in document order: use elements become
 * copies of earlier elements, style sheets go into m_mapStyles, and shapes, containers and paint
 * servers come from CreateChild. A use therefore reaches only what was loaded before it, while
 * clips and masks are looked up at draw time. Draw wraps each child in its transform, clip and
 * mask and takes these off in reverse. Loading and searching draw on limits kept by CZaraSVG and
 * stop early once those are spent.
 */
#include "CZaraSVGGroup.h"

#include <algorithm>

#include "CZaraGeometry.h"
#include "CZaraSVG.h"
#include "CZaraSVGClipPath.h"
#include "CZaraSVGGradient.h"
#include "CZaraSVGMarker.h"
#include "CZaraSVGMask.h"
#include "CZaraSVGPath.h"
#include "CZaraSVGShapes.h"
#include "CZaraSVGSymbol.h"
#include "CZaraSVGText.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGGroup, CZaraSVGBase)

CZaraSVGGroup::CZaraSVGGroup() : m_bDefs(FALSE), m_bHasStyles(FALSE) {}

CZaraSVGGroup::CZaraSVGGroup(CZaraSVGBase* pParent, const CZaraXmlElement& element, BOOL bDefs, BOOL bLoadChildren,
                             LPCTSTR lpszTypeName)
    : CZaraSVGBase(pParent, element, lpszTypeName), m_bDefs(bDefs), m_bHasStyles(FALSE)
{
    // This runs before the group is in its parent's list and before a derived class's members are
    // constructed; a class that needs those first can pass FALSE and load later.
    if (bLoadChildren)
        LoadChildren(element);
}

CZaraSVGGroup::~CZaraSVGGroup() { RemoveChildren(); }

void CZaraSVGGroup::RemoveChildren()
{
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i)
        delete m_arChildren[i];
    m_arChildren.RemoveAll();
}

CZaraSVGBase* CZaraSVGGroup::CreateChild(const CString& strName, const CZaraXmlElement& element)
{
    if (strName == _T("a") || strName == _T("g"))
        return new CZaraSVGGroup(this, element, FALSE);
    if (strName == _T("defs"))
        return new CZaraSVGGroup(this, element, TRUE);
    if (strName == _T("svg"))
        return new CZaraSVG(this, element);
    if (strName == _T("symbol"))
        return new CZaraSVGSymbol(this, element);
    if (strName == _T("circle") || strName == _T("ellipse"))
        return new CZaraSVGEllipse(this, element);
    if (strName == _T("rect"))
        return new CZaraSVGRect(this, element);
    if (strName == _T("line"))
        return new CZaraSVGLine(this, element);
    if (strName == _T("polyline"))
        return new CZaraSVGPolygon(this, element, FALSE);
    if (strName == _T("polygon"))
        return new CZaraSVGPolygon(this, element, TRUE);
    if (strName == _T("path"))
        return new CZaraSVGPath(this, element);
    if (strName == _T("clipPath"))
        return new CZaraSVGClipPath(this, element);
    if (strName == _T("mask"))
        return new CZaraSVGMask(this, element);
    if (strName == _T("text"))
        return new CZaraSVGText(this, element);
    if (strName == _T("marker"))
        return new CZaraSVGMarker(this, element);
    if (strName == _T("linearGradient"))
        return new CZaraSVGLinearGradient(this, element);
    if (strName == _T("radialGradient"))
        return new CZaraSVGRadialGradient(this, element);
    return NULL;
}

BOOL CZaraSVGGroup::LoadChildren(const CZaraXmlNode& node)
{
    RemoveChildren();
    CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
    const int nChildDepth = GetDepth() + 1;
    for (CZaraXmlNode child = node.GetFirstChild(); !child.IsEmpty(); child = child.GetNextSibling()) {
        if (pRoot != NULL && pRoot->IsLoadRefused())
            break;
        const CZaraXmlElement element(child);
        if (element.IsEmpty())
            continue;
        const CString strName = element.GetNodeName();
        if (strName == _T("use")) {
            CString strHref;
            // A failed use leaves an error with its reference, except when the load was refused,
            // since the next pass then ends the loop.
            CZaraSVGBase* pCopy = CreateUsedElement(this, element, strHref);
            if (pCopy != NULL)
                m_arChildren.Add(pCopy);
            else if (pRoot == NULL || !pRoot->IsLoadRefused())
                AddError(CString(_T("cannot create used element: ")) + strHref);
            continue;
        }
        if (strName == _T("title")) {
            m_strTitle = element.GetText();
            continue;
        }
        if (strName == _T("style")) {
            ParseStyleSheet(element.GetText());
            continue;
        }
        // Counted before it is built, so an element over the limit costs no construction. Elements
        // handled above, such as title and style, do not reach this count.
        if (pRoot != NULL && !pRoot->CountLoadedElement(nChildDepth))
            break;
        CZaraSVGBase* pChild = CreateChild(strName, element);
        if (pChild != NULL)
            m_arChildren.Add(pChild);
        else
            AddError(CString(_T("CZaraSVGImage: Unsupported element: ")) + strName);
    }
    return TRUE;
}

CZaraSVGBase* CZaraSVGGroup::CreateUsedElement(CZaraSVGBase* pParentForCopy, const CZaraXmlElement& use,
                                               CString& strHref)
{
    strHref = use.GetAttribute(_T("xlink:href"));
    if (strHref.IsEmpty())
        strHref = use.GetAttribute(_T("href"));
    if (strHref.IsEmpty())
        return NULL;
    // Only references inside the document: "#id". Anything else (another
    // file, a URL) is simply not found; nothing is fetched.
    strHref = strHref.Mid(1);

    // The root search misses groups that are still loading, as they are not in their parents'
    // lists yet; the walk up from the parent covers them.
    CZaraSVGBase* pTarget = GetRoot()->FindById(strHref, FALSE);
    for (CZaraSVGBase* p = pParentForCopy; pTarget == NULL && p != NULL; p = p->m_pParent)
        pTarget = p->FindById(strHref, FALSE);
    if (pTarget == NULL)
        return NULL;
    // A use inside its own target would copy itself without end.
    for (CZaraSVGBase* p = pParentForCopy; p != NULL; p = p->m_pParent)
        if (p == pTarget)
            return NULL;

    CZaraSVGBase* pCopy = pTarget->CreateCopy(pParentForCopy);
    if (pCopy == NULL)
        return NULL;
    // Attributes of the use go on top of the copied values, and TRUE keeps the target's own
    // transforms, adding to them.
    pCopy->ReadAttributes(use, TRUE);
    pCopy->ReadStyleAttribute(use);

    for (int i = 0; i < 2; ++i) {
        const CString str = use.GetAttribute(i == 0 ? _T("x") : _T("y"));
        double d = zara_svg::ParseNumber(str, 0.0);
        if (str.Find('%') >= 0) {
            // Whether 50% parses as 50 or 0.5, it ends as 0.5, and a viewport 200 wide gives a
            // shift of 100. Without a CZaraSVG root the shift is 0 and no matrix is added.
            if (d > 1.0)
                d *= 0.01;
            CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
            d *= pRoot != NULL ? (i == 0 ? pRoot->m_sizeViewport.cx : pRoot->m_sizeViewport.cy) : 0.0;
        }
        if (d != 0.0) {
            CZaraTransformMatrix m;
            if (i == 0)
                m.SetTranslate(d, 0.0);
            else
                m.SetTranslate(0.0, d);
            pCopy->m_arTransforms.Add(m);
        }
    }

    BOOL bWidthPercent = FALSE, bHeightPercent = FALSE;
    double w = 0.0, h = 0.0;
    {
        BOOL bAbs = TRUE;
        w = ReadNumber(use, _T("width"), 0.0, &bAbs, TRUE);
        bWidthPercent = !bAbs;
        bAbs = TRUE;
        h = ReadNumber(use, _T("height"), 0.0, &bAbs, TRUE);
        bHeightPercent = !bAbs;
        if (bWidthPercent && w > 1.0)
            w *= 0.01;
        if (bHeightPercent && h > 1.0)
            h *= 0.01;
    }
    if (w != 0.0 || h != 0.0) {
        double sx = 0.0, sy = 0.0;
        // Absolute sizes scale against the target's view box: width 48 over a box 24 wide gives 2,
        // and a missing side gives 1. With no view box both scales stay 0 and the size is ignored.
        if (!bHeightPercent) {
            const CZaraRect rectView = pTarget->GetViewBoxRect();
            if (rectView.Width() != 0.0 && rectView.Height() != 0.0) {
                sx = w != 0.0 ? w / rectView.Width() : 1.0;
                sy = h != 0.0 ? h / rectView.Height() : 1.0;
            }
        } else {
            sx = w != 0.0 ? w : 1.0;
            sy = h != 0.0 ? h : 1.0;
        }
        // To keep proportions, the smaller scale serves both axes, so 2 and 1 become 1 and 1; a
        // side that was not given follows the other.
        if (pTarget->IsPreserveAspectRatio()) {
            if (w != 0.0 && h != 0.0)
                sx = sy = std::min(sx, sy);
            else if (w == 0.0)
                sx = sy;
            else
                sy = sx;
        }
        if (sx != 0.0 && sy != 0.0) {
            CZaraTransformMatrix m;
            m.SetScale(sx, sy);
            pCopy->m_arTransforms.Add(m);
        }
    }
    return pCopy;
}

namespace {

// The sheet without its /* ... */ comments; one left open runs to the end.
CString WithoutComments(const CString& strText)
{
    CString str;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] == '/' && i + 1 < strText.GetLength() && strText[i + 1] == '*') {
            // The search starts behind the opening mark so that its star cannot also serve as the
            // start of the closing mark.
            const int nEnd = strText.Find(_T("*/"), i + 2);
            if (nEnd < 0)
                break;
            // A comment separates what stands either side of it.
            str += ' ';
            i = nEnd + 1;
            continue;
        }
        str += strText[i];
    }
    return str;
}

}  // namespace

void CZaraSVGGroup::ParseStyleSheet(const CString& strSheet)
{
    m_mapStyles.clear();
    const CString strText = WithoutComments(strSheet);
    CString strSelector, strBody;
    int nDepth = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (zara_svg::IsBlank(ch))
            continue;
        if (ch == '{') {
            ++nDepth;
            continue;
        }
        if (ch == '}') {
            // A stray closing brace must not take the depth below 0, or later bodies would be read
            // as selectors.
            if (nDepth > 0)
                --nDepth;
            if (nDepth == 0 && !strSelector.IsEmpty() && !strBody.IsEmpty()) {
                if (strSelector != _T("svg")) {
                    CZaraSVGStyle style;
                    style.Parse(strBody);
                    CStringArray arNames;
                    zara_svg::Tokenize(strSelector, arNames, _T(","));
                    for (INT_PTR n = 0; n < arNames.GetSize(); ++n) {
                        // A rule .a,.b{fill:red} gives two entries; a later rule for .a merges
                        // into its entry instead of replacing it.
                        auto it = m_mapStyles.find(arNames[n]);
                        if (it != m_mapStyles.end())
                            it->second.Merge(style);
                        else
                            m_mapStyles[arNames[n]] = style;
                    }
                } else {
                    ApplyStyleText(strBody);
                }
                strSelector.Empty();
                strBody.Empty();
            }
            continue;
        }
        if (nDepth > 0)
            strBody += ch;
        else
            strSelector += ch;
    }
    // A sheet without braces, such as fill:red, stores no rule, and its text is then applied to
    // this group as plain declarations.
    if (m_mapStyles.empty())
        ApplyStyleText(strText);
    else
        MarkHasStyles();
}

void CZaraSVGGroup::MarkHasStyles()
{
    // LookupStyle skips subtrees without the flag, so every group up to the root must carry it, or
    // a search from the top would miss these rules.
    for (CZaraSVGBase* p = this; p != NULL; p = p->m_pParent) {
        CZaraSVGGroup* pGroup = DYNAMIC_DOWNCAST(CZaraSVGGroup, p);
        if (pGroup != NULL)
            pGroup->m_bHasStyles = TRUE;
    }
}

BOOL CZaraSVGGroup::LookupStyle(const CString& strName, CZaraSVGStyle& style)
{
    if (strName.IsEmpty())
        return FALSE;
    auto it = m_mapStyles.find(strName);
    if (it != m_mapStyles.end()) {
        // This group's own rule wins over one deeper down; below, the first child in document
        // order that has the name answers.
        style = it->second;
        return TRUE;
    }
    if (!m_bHasStyles)
        return FALSE;
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i) {
        // Each child visited is charged to the load budget; once that refuses, the search ends as
        // not found.
        if (!CZaraSVG::SpendLoadWork())
            return FALSE;
        if (m_arChildren[i]->LookupStyle(strName, style))
            return TRUE;
    }
    return FALSE;
}

CZaraSVGBase* CZaraSVGGroup::FindById(const CString& strId, BOOL bDefsOnly)
{
    // bDefsOnly turns away groups that are neither defs nor the top one. Past that gate children
    // are asked with FALSE, so the whole subtree is searched.
    if (bDefsOnly && !m_bDefs && m_pParent != NULL)
        return NULL;
    // An empty id matches nothing, so elements without an id are not returned. With duplicates the
    // first in depth-first order wins.
    if (!strId.IsEmpty() && strId == m_strId)
        return this;
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i) {
        if (!CZaraSVG::SpendLoadWork())
            return NULL;
        CZaraSVGBase* p = m_arChildren[i]->FindById(strId, FALSE);
        if (p != NULL)
            return p;
    }
    return NULL;
}

BOOL CZaraSVGGroup::Draw(CZaraGraphicsManager* pGM)
{
    if (m_bDefs)
        return TRUE;
    CZaraSVGBase* pRoot = GetRoot();
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i) {
        CZaraSVGBase* pChild = m_arChildren[i];
        if (!pChild->m_bVisible || !pChild->m_bDisplayed)
            continue;
        // Transform first, then clip, then mask, so that both lie in the child's own coordinates;
        // the pops below must mirror this order.
        const BOOL bPushed = pChild->PushTransforms(pGM);
        CZaraGeometry* pClip = NULL;
        if (!pChild->m_strClipPathId.IsEmpty()) {
            CZaraSVGBase* pClipPath = pRoot->FindById(pChild->m_strClipPathId, FALSE);
            pClip = pClipPath != NULL ? pClipPath->CreateGeometry() : NULL;
            // Within the clip of the elements around it, which comes back
            // after the element.
            if (pClip != NULL)
                pGM->PushClipArea(*pClip);
        }
        CZaraGeometry* pMask = NULL;
        if (!pChild->m_strMaskId.IsEmpty()) {
            CZaraSVGMask* pMaskElement = DYNAMIC_DOWNCAST(CZaraSVGMask, pRoot->FindById(pChild->m_strMaskId, FALSE));
            if (pMaskElement != NULL && !pMaskElement->m_arChildren.IsEmpty()) {
                // Only the mask's first child counts: its geometry bounds the layer and its fill
                // brush is the mask's paint.
                CZaraSVGBase* pFirst = pMaskElement->m_arChildren[0];
                pMask = pFirst->CreateGeometry();
                if (pMask != NULL) {
                    // The flag is shared by all elements, so it is on only for this one call; left
                    // set, later brushes would go without their alpha-mask working copies.
                    CZaraSVGBase::SetResolvingMaskBrush(TRUE);
                    CZaraSVGBrush* pBrush = pFirst->GetEffectiveBrush(TRUE, TRUE);
                    CZaraSVGBase::SetResolvingMaskBrush(FALSE);
                    pGM->PushOpacityMaskLayer(*pMask, *pBrush, CZaraTransformMatrices());
                    // The brush may be a gradient that other elements paint
                    // with: the mask's opacity goes no further than the mask.
                    if (pBrush->m_dblAppliedOpacity >= 0.0) {
                        pBrush->SetOpacity(pBrush->m_dblAppliedOpacity);
                        // Back to -1, the mark for nothing recorded, so a later check does not
                        // restore this opacity again.
                        pBrush->m_dblAppliedOpacity = -1.0;
                    }
                }
            }
        }
        pChild->Draw(pGM);
        if (pMask != NULL) {
            pGM->PopLayer();
            delete pMask;
        }
        if (pClip != NULL) {
            pGM->PopClipArea();
            delete pClip;
        }
        if (bPushed)
            pGM->PopTransform();
    }
    return TRUE;
}

void CZaraSVGGroup::ResolveClassStyles()
{
    ForEachChild([&](CZaraSVGBase* p) { p->ResolveClassStyles(); });
}

void CZaraSVGGroup::SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness)
{
    // A defs group passes the call on too, though it draws nothing, so gradients kept there change
    // with the shapes that paint with them.
    ForEachChild([&](CZaraSVGBase* p) { p->SetColorTheme(clrBase, clrTheme, bKeepLightness); });
}

void CZaraSVGGroup::InvertColors()
{
    ForEachChild([&](CZaraSVGBase* p) { p->InvertColors(); });
}

void CZaraSVGGroup::MakeGray(double dblRatio)
{
    ForEachChild([&](CZaraSVGBase* p) { p->MakeGray(dblRatio); });
}

void CZaraSVGGroup::MakeLighter(double dblRatio)
{
    ForEachChild([&](CZaraSVGBase* p) { p->MakeLighter(dblRatio); });
}

void CZaraSVGGroup::MakeDarker(double dblRatio)
{
    ForEachChild([&](CZaraSVGBase* p) { p->MakeDarker(dblRatio); });
}

void CZaraSVGGroup::MakeBlackWhite()
{
    ForEachChild([&](CZaraSVGBase* p) { p->MakeBlackWhite(); });
}

CZaraRect CZaraSVGGroup::GetBoundsRect()
{
    CZaraRect rect;
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i) {
        const CZaraRect r = m_arChildren[i]->GetBoundsRect();
        // Children without extent, such as gradients, would pull the box to their (0, 0). A flat
        // line has one side non-zero and still counts.
        if (r.Width() == 0.0 && r.Height() == 0.0)
            continue;
        if (!bAny) {
            // The first box is taken whole: joining it to the empty rect would drag in the origin.
            // Boxes (10,10,20,20) and (5,15,12,30) give (5,10,20,30).
            rect = r;
            bAny = TRUE;
        } else {
            rect.left = std::min(rect.left, r.left);
            rect.top = std::min(rect.top, r.top);
            rect.right = std::max(rect.right, r.right);
            rect.bottom = std::max(rect.bottom, r.bottom);
        }
    }
    return rect;
}

void CZaraSVGGroup::OnSetGraphicsManager(CZaraGraphicsManager* pGM)
{
    ForEachChild([&](CZaraSVGBase* p) { p->OnSetGraphicsManager(pGM); });
}

void CZaraSVGGroup::CopyFrom(const CZaraSVGBase& srcBase)
{
    CZaraSVGBase::CopyFrom(srcBase);
    RemoveChildren();
    const CZaraSVGGroup* pSrc = DYNAMIC_DOWNCAST(CZaraSVGGroup, const_cast<CZaraSVGBase*>(&srcBase));
    if (pSrc == NULL)
        return;
    for (INT_PTR i = 0; i < pSrc->m_arChildren.GetSize(); ++i) {
        CZaraSVGBase* pCopy = pSrc->m_arChildren[i]->CreateCopy(this);
        if (pCopy != NULL) {
            m_arChildren.Add(pCopy);
        } else {
            CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
            // Once the load is refused further copies would fail as well, so the loop ends without
            // an error for each; any other failure is recorded and the next child is tried.
            if (pRoot != NULL && pRoot->IsLoadRefused())
                break;
            AddError(CString(_T("CZaraSVGGroup: cannot create copy of element: ")) + pSrc->m_arChildren[i]->m_strId);
        }
    }
    m_strTitle = pSrc->m_strTitle;
    m_bDefs = pSrc->m_bDefs;
    m_mapStyles = pSrc->m_mapStyles;
    // The flag goes to the ancestors as well, since a search from above must reach the copied
    // rules.
    if (pSrc->m_bHasStyles)
        MarkHasStyles();
}
