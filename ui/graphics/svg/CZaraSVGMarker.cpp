#include "CZaraSVGMarker.h"

#include <cfloat>

IMPLEMENT_DYNCREATE(CZaraSVGMarker, CZaraSVGViewBox)

namespace {

// Markers drawn inside marker content: each level multiplies the drawings
// by the markers of the level below, so a chain of them is cut after two.
const int kMaxMarkerNesting = 2;
thread_local int t_nMarkerNesting = 0;

}  // namespace

CZaraSVGMarker::CZaraSVGMarker(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGViewBox(pParent, element, _T("marker")), m_bDrawing(FALSE)
{
    m_ptLocation.x = ReadLength(element, _T("refX"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("refY"), FALSE, FALSE, 0.0);
    m_dblMarkerWidth = ReadLength(element, _T("markerWidth"), TRUE, TRUE, 0.0);
    m_dblMarkerHeight = ReadLength(element, _T("markerHeight"), FALSE, TRUE, 0.0);
}

void CZaraSVGMarker::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGViewBox::CopyFrom(src);
    if (const CZaraSVGMarker* p = DYNAMIC_DOWNCAST(CZaraSVGMarker, const_cast<CZaraSVGBase*>(&src))) {
        m_dblMarkerWidth = p->m_dblMarkerWidth;
        m_dblMarkerHeight = p->m_dblMarkerHeight;
    }
}

void CZaraSVGMarker::DrawAt(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double dblAngle)
{
    if (m_bDrawing || t_nMarkerNesting >= kMaxMarkerNesting)
        return;
    m_bDrawing = TRUE;
    ++t_nMarkerNesting;
    // The marker's own list is put back afterwards, so that every drawing
    // sees the same transforms.
    CZaraTransformMatrices arOwn;
    arOwn.Copy(m_arTransforms);
    CZaraTransformMatrix move, turn, back;
    move.SetTranslate(pt.x - m_ptLocation.x, pt.y - m_ptLocation.y);
    turn.SetRotate(dblAngle, -DBL_MAX, -DBL_MAX);
    back.SetTranslate(-m_dblMarkerWidth, -m_dblMarkerHeight);
    m_arTransforms.Add(move);
    m_arTransforms.Add(turn);
    m_arTransforms.Add(back);
    const BOOL bPushed = PushTransforms(pGM);
    CZaraSVGViewBox::Draw(pGM);
    if (bPushed)
        pGM->PopTransform();
    m_arTransforms.Copy(arOwn);
    --t_nMarkerNesting;
    m_bDrawing = FALSE;
}
