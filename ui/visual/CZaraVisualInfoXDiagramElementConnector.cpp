/*
 * Carries what connectors add to a diagram item, the anchors, curve type and end arrows, to and
 * from tag text. Reading lifts these nested blocks out and passes the rest to XDiagramElement,
 * whose FALSE for a missing identifier becomes the result here. Writing goes the other way, with
 * the base's tags first.
 */
#include "CZaraVisualInfoXDiagramElementConnector.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

CZaraVisualInfo::XDiagramAnchorPoint* CreateAnchorPoint(const CString& strTag)
{
    // ReadFromTag returns TRUE whatever the text holds, so each anchor yields a record, which
    // passes to the caller.
    CZaraVisualInfo::XDiagramAnchorPoint* pPoint = new CZaraVisualInfo::XDiagramAnchorPoint;
    pPoint->ReadFromTag(strTag);
    return pPoint;
}

}  // namespace

CZaraVisualInfo::XDiagramElementConnector::XDiagramElementConnector(const CString& strElementName)
    : XDiagramElement(strElementName), m_nCurveType(1)
{
    // Set before any text is read, so the grey line stays when the text gives no outline.
    m_brOutline = CZaraBrush(CZaraColor(RGB(128, 128, 128), 1.0));
}

CZaraVisualInfo::XDiagramElementConnector::~XDiagramElementConnector() { zara::visualinfo::DeleteArray(m_arPoints); }

BOOL CZaraVisualInfo::XDiagramElementConnector::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    zara::visualinfo::ReadArray(tm, kAnchors, kAnchor, &CreateAnchorPoint, m_arPoints);
    m_nCurveType = zara::visualinfo::ReadClampedInt(tm, kCurveType, m_nCurveType, 0, 1);
    CString strArrow;
    if (tm.ExcludeTag(kStartArrow, strArrow))
        m_StartArrow.ReadFromTag(strArrow);
    if (tm.ExcludeTag(kFinishArrow, strArrow))
        m_FinishArrow.ReadFromTag(strArrow);
    return XDiagramElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XDiagramElementConnector::WriteToTag(CString& strTag) const
{
    XDiagramElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kCurveType, m_nCurveType, 1));
    CString strArrow;
    m_StartArrow.WriteToTag(strArrow);
    CZaraTagManager::WriteItem(strTag, kStartArrow, strArrow);
    // WriteToTag appends, so without this the finish arrow's block would also hold the start
    // arrow's tags.
    strArrow.Empty();
    m_FinishArrow.WriteToTag(strArrow);
    CZaraTagManager::WriteItem(strTag, kFinishArrow, strArrow);
    zara::visualinfo::WriteArray(strTag, kAnchors, kAnchor, m_arPoints);
}
