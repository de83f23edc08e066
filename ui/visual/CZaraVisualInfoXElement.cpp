/*
 * Makes element records from tag text and carries the settings they share. CreateFromTag passes a
 * factory to the base's reader, and the factory tries four single kinds and then the gauge,
 * diagram and control families. Diagram and control records read their own tags first and hand the
 * remaining text to ReadFromTag here; on writing they call WriteToTag here before adding their
 * own.
 */
#include "CZaraVisualInfoXElement.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXElementChart.h"
#include "CZaraVisualInfoXElementTagCloud.h"
#include "CZaraVisualInfoXElementTreeMap.h"
#include "CZaraVisualInfoXElementWinUITiles.h"
#include "CZaraVisualInfoXControlElement.h"
#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXGaugeElement.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

// Any two sides within this lie an int apart.
const LONG kMaxCoordinate = 0x3FFFFFFF;

// The base's reader is given a function returning XBase*; a pointer to one returning XElement*
// does not convert to that type, so this wraps it.
CZaraBaseInfo::XBase* CreateElementBase(const CString& strName)
{
    return CZaraVisualInfo::XElement::CreateFromName(strName);
}

}  // namespace

CZaraVisualInfo::XElement::XElement(const CString& strElementName)
    : XBase(strElementName), m_Rect(0, 0, 0, 0), m_bIsVisible(TRUE), m_bIsEnabled(TRUE),
      m_bIsAutoDestroy(TRUE)
{
}

BOOL CZaraVisualInfo::XElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strID;
    // The identifier is a nested block and goes out first, so that none of its tags is read as the
    // element's.
    if (tm.ExcludeTag(kID, strID))
        m_ID.ReadFromTag(strID);
    // Its width and height are int differences of its sides: a side past
    // half the int range makes no rectangle, and the object keeps its own.
    CRect rect;
    if (tm.ReadRect(kRect, rect)) {
        const auto within = [](LONG n) { return n >= -kMaxCoordinate && n <= kMaxCoordinate; };
        // All four sides must pass, or the whole rectangle is emptied. From -1073741823 to
        // 1073741823 the width is 2147483646, which still fits an int; a single side of 1073741824
        // gives (0, 0, 0, 0).
        const BOOL bUsable = within(rect.left) && within(rect.top) && within(rect.right) && within(rect.bottom);
        m_Rect = bUsable ? rect : CRect(0, 0, 0, 0);
    }
    tm.ReadBool(kVisible, m_bIsVisible);
    tm.ReadBool(kEnabled, m_bIsEnabled);
    tm.ReadBool(kAutoDestroy, m_bIsAutoDestroy);
    return TRUE;
}

void CZaraVisualInfo::XElement::WriteToTag(CString& strTag) const
{
    XBase::WriteToTag(strTag);
    CString strID;
    m_ID.WriteToTag(strID);
    CZaraTagManager::WriteItem(strTag, kID, strID);
    // The defaults from here on repeat the constructor's, so an element left at them writes none
    // of these four tags and reads back the same.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteRect(kRect, m_Rect, CRect(0, 0, 0, 0)));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kVisible, m_bIsVisible, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kEnabled, m_bIsEnabled, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kAutoDestroy, m_bIsAutoDestroy, TRUE));
}

CZaraVisualInfo::XElement* CZaraVisualInfo::XElement::CreateFromTag(const CString& strTag)
{
    // Every record the factory makes is an element.
    return static_cast<XElement*>(XBase::CreateFromTag(strTag, CreateElementBase));
}

CZaraVisualInfo::XElement* CZaraVisualInfo::XElement::CreateFromName(const CString& strElementName)
{
    if (strElementName == CZaraVisualInfo::XElementTagCloud::s_szTypeName)
        return new CZaraVisualInfo::XElementTagCloud;
    if (strElementName == CZaraVisualInfo::XElementTreeMap::s_szTypeName)
        return new CZaraVisualInfo::XElementTreeMap;
    if (strElementName == CZaraVisualInfo::XElementWinUITiles::s_szTypeName)
        return new CZaraVisualInfo::XElementWinUITiles;
    if (strElementName == CZaraVisualInfo::XElementChart::s_szTypeName)
        return new CZaraVisualInfo::XElementChart;
    // Then the gauge, diagram and control kinds in that order.
    if (XElement* pElement = CZaraVisualInfo::XGaugeElement::CreateFromName(strElementName))
        return pElement;
    // This family also answers to "Connector", "Shape" and "Table", so a control kind given one of
    // those names would not be reached.
    if (XElement* pElement = CZaraVisualInfo::XDiagramElement::CreateFromName(strElementName))
        return pElement;
    return CZaraVisualInfo::XControlElement::CreateFromName(strElementName);
}
