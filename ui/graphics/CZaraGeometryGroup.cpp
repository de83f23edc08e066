/*
 * Treats a list of borrowed geometries as one shape by joining their polygons. Since groups may
 * nest, two guards keep recursion finite: AddGeometry refuses a member that would close a circle,
 * and GetPolygonPoints stops at a fixed depth. A change to the list through AddGeometry or Clear
 * also frees the native object built from the old members.
 */
#include "CZaraGeometryGroup.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CZaraGeometryGroup, CZaraGeometry)

namespace {

// Groups may hold groups; one that holds itself through others must not
// recurse for ever.
const int kMaxGroupDepth = 32;
// Counts the groups being expanded at the moment, across all objects, so it must return to zero
// when the outermost call ends.
int g_nGroupDepth = 0;

}  // namespace

CZaraGeometryGroup::~CZaraGeometryGroup()
{
    // Clear keeps the manager link, so the base destructor can still take this group off the
    // manager's list.
    Clear();
}

namespace {

// Depth first along the members; a group already on the path is not
// entered again, so a list that holds itself still ends.
BOOL ReachesFrom(const CZaraGeometryGroup& group, const CZaraGeometry* pTarget,
                 std::vector<const CZaraGeometryGroup*>& path)
{
    if (std::find(path.begin(), path.end(), &group) != path.end())
        return FALSE;
    path.push_back(&group);
    BOOL bFound = FALSE;
    const CArray<CZaraGeometry*, CZaraGeometry*>& members = group.GetGeometries();
    for (INT_PTR i = 0; i < members.GetSize() && !bFound; ++i) {
        const CZaraGeometry* pMember = members[i];
        if (pMember == NULL)
            continue;
        // Compared before descending, so a group that is its own target is found although it is
        // already on the path: with A holding B and B holding A, the search from A finds A inside
        // B.
        if (pMember == pTarget) {
            bFound = TRUE;
        } else if (pMember->IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup))) {
            bFound = ReachesFrom(*static_cast<const CZaraGeometryGroup*>(pMember), pTarget, path);
        }
    }
    // Only the current path is remembered; a group shared by two branches is searched in both.
    path.pop_back();
    return bFound;
}

}  // namespace

BOOL CZaraGeometryGroup::Reaches(const CZaraGeometry* pGeometry) const
{
    if (pGeometry == NULL)
        return FALSE;
    if (pGeometry == this)
        return TRUE;
    std::vector<const CZaraGeometryGroup*> path;
    return ReachesFrom(*this, pGeometry, path);
}

BOOL CZaraGeometryGroup::HoldsItself() const
{
    std::vector<const CZaraGeometryGroup*> path;
    return ReachesFrom(*this, this, path);
}

BOOL CZaraGeometryGroup::AddGeometry(CZaraGeometry* pGeometry)
{
    // If A already holds B, adding A to B is refused because A reaches B. NULL is accepted here
    // and skipped by the readers of the list.
    if (pGeometry != NULL && pGeometry->IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup)) &&
        static_cast<const CZaraGeometryGroup*>(pGeometry)->Reaches(this))
        return FALSE;
    DestroyKeepLink();
    m_arGeometries.Add(pGeometry);
    return TRUE;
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
    // The outermost group enters at 0, so 32 nested levels are expanded and a deeper one yields
    // empty arrays.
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
        // Points and counts are appended in step: members with counts {4} and {3, 5} give 12
        // points and {4, 3, 5}.
        arPoints.Append(arMemberPoints);
        arCounts.Append(arMemberCounts);
    }
    --g_nGroupDepth;
}
