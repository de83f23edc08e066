/*
 * Reads the mask's own x and y once the group base has taken in the element.
 */
#include "CZaraSVGMask.h"

IMPLEMENT_DYNCREATE(CZaraSVGMask, CZaraSVGGroup)

CZaraSVGMask::CZaraSVGMask(CZaraSVGBase* pParent, const CZaraXmlElement& element) : CZaraSVGGroup(pParent, element)
{
    m_ptLocation.x = ReadLength(element, _T("x"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("y"), FALSE, FALSE, 0.0);
}
