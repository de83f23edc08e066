/*
 * Seeds a color set with the indicator's default brushes.
 */
#include "CZaraColorIndicatorColorSet.h"

#include "CZaraColorIndicatorImpl.h"

// Needs no indicator instance: both getters are static.
CZaraColorIndicatorColorSet::CZaraColorIndicatorColorSet()
    : m_brFill(CZaraColorIndicatorImpl::GetDefaultFillBrush()),
      m_brOutline(CZaraColorIndicatorImpl::GetDefaultOutlineBrush())
{
}
