/*
 * Carries the container's settings, scroll bars and element records to and from tag text. Reading
 * takes the nested scroll bars and elements out of the text and then reads the container's own
 * tags from what remains; writing puts its own tags first and the nested blocks after them. The
 * element records belong to the container and are deleted with it.
 */
#include "CZaraVisualInfoXContainer.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XContainer::s_szTypeName = L"Container";

CZaraVisualInfo::XContainer::XContainer()
    : XBase(s_szTypeName), m_bDrawDynamicObjectsOnTop(TRUE), m_Rect(0, 0, 0, 0)
{
}

CZaraVisualInfo::XContainer::~XContainer()
{
    RemoveAllElements();
}

void CZaraVisualInfo::XContainer::RemoveAllElements()
{
    zara::visualinfo::DeleteArray(m_arElements);
}

BOOL CZaraVisualInfo::XContainer::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Children first, so that their "RECT" and brushes are not taken for ours.
    CString strScrollBars;
    if (tm.ExcludeTag(kScrollBars, strScrollBars))
        m_ScrollBars.ReadFromTag(strScrollBars);
    zara::visualinfo::ReadArray(tm, kElements, kElement, &XElement::CreateFromTag, m_arElements);

    tm.ReadBool(kDynamicObjectsOnTop, m_bDrawDynamicObjectsOnTop);
    tm.ReadRect(kRect, m_Rect);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    return TRUE;
}

void CZaraVisualInfo::XContainer::WriteToTag(CString& strTag) const
{
    XBase::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDynamicObjectsOnTop, m_bDrawDynamicObjectsOnTop, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteRect(kRect, m_Rect, CRect(0, 0, 0, 0)));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillOutline, m_brOutline, TRUE));

    CString strScrollBars;
    // The scroll bars append to a string of their own, which is then wrapped in one tag so that
    // reading can lift it out whole.
    m_ScrollBars.WriteToTag(strScrollBars);
    CZaraTagManager::WriteItem(strTag, kScrollBars, strScrollBars);
    zara::visualinfo::WriteArray(strTag, kElements, kElement, m_arElements);
}
