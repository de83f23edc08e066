#include "CZaraGeometryGroup.h"

IMPLEMENT_DYNAMIC(CZaraGeometryGroup, CZaraGeometry)

namespace {

// Groups may hold groups; one that holds itself through others must not
// recurse for ever.
const int kMaxGroupDepth = 32;
int g_nGroupDepth = 0;

}  // namespace

CZaraGeometryGroup::~CZaraGeometryGroup()
{
    Clear();
}

void CZaraGeometryGroup::AddGeometry(CZaraGeometry* pGeometry)
{
    DestroyKeepLink();
    m_arGeometries.Add(pGeometry);
}

void CZaraGeometryGroup::Clear()
{
    m_arGeometries.RemoveAll();
    DestroyKeepLink();
}

void CZaraGeometryGroup::GetPolygonPoints(CZaraPolygonPoints& arPoints,
                                          CZaraPolygonCounts& arCounts, BOOL bToDevice,
                                          CDC* pDC) const
{
    CZaraGeometry::GetPolygonPoints(arPoints, arCounts, bToDevice, pDC);
    if (g_nGroupDepth >= kMaxGroupDepth)
        return;
    ++g_nGroupDepth;
    CZaraPolygonPoints arMemberPoints;
    CZaraPolygonCounts arMemberCounts;
    for (INT_PTR i = 0; i < m_arGeometries.GetSize(); ++i) {
        const CZaraGeometry* pMember = m_arGeometries[i];
        if (pMember == NULL)
            continue;
        pMember->GetPolygonPoints(arMemberPoints, arMemberCounts, bToDevice, pDC);
        arPoints.Append(arMemberPoints);
        arCounts.Append(arMemberCounts);
    }
    --g_nGroupDepth;
}
