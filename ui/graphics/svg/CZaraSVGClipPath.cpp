/*
 * Builds the clip shape from the children's geometries on first request, keeps the parts in
 * m_arGeometries and hands out a new group over them each time.
 */
#include "CZaraSVGClipPath.h"

#include "CZaraGeometryGroup.h"

IMPLEMENT_DYNCREATE(CZaraSVGClipPath, CZaraSVGGroup)

void CZaraSVGClipPath::RemoveGeometries()
{
    for (INT_PTR i = 0; i < m_arGeometries.GetSize(); ++i)
        delete m_arGeometries[i];
    m_arGeometries.RemoveAll();
}

void CZaraSVGClipPath::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGGroup::CopyFrom(src);
    // The base call replaced the children, so parts made from the old ones go; the next
    // CreateGeometry builds new ones.
    RemoveGeometries();
}

CZaraGeometry* CZaraSVGClipPath::CreateGeometry()
{
    if (m_arGeometries.IsEmpty())
        for (INT_PTR i = 0; i < m_arChildren.GetSize(); ++i) {
            CZaraGeometry* p = m_arChildren[i]->CreateGeometry();
            if (p != NULL)
                m_arGeometries.Add(p);
        }
    if (m_arGeometries.IsEmpty())
        return NULL;
    CZaraGeometryGroup* pGroup = new CZaraGeometryGroup;
    for (INT_PTR i = 0; i < m_arGeometries.GetSize(); ++i)
        pGroup->AddGeometry(m_arGeometries[i]);
    return pGroup;
}
