/*
 * Turns off a static switch of the Direct2D graphics manager and puts back the value found at
 * construction, so nested scopes unwind in reverse order.
 */
#include "ChartLineSnapOff.h"

#include "CZaraGraphicsManagerD2D.h"

ChartLineSnapOff::ChartLineSnapOff(BOOL bOff) : m_bSaved(CZaraGraphicsManagerD2D::SnapLinesToPixels)
{
    if (bOff)
        CZaraGraphicsManagerD2D::SnapLinesToPixels = FALSE;
}

ChartLineSnapOff::~ChartLineSnapOff()
{
    // Written back even when bOff was FALSE, so a change made to the switch in the meantime is
    // lost.
    CZaraGraphicsManagerD2D::SnapLinesToPixels = m_bSaved;
}
