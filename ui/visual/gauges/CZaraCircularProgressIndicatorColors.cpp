/*
 * Maps a round gauge's colour set onto an indicator; value text and progress fill both take the
 * pointer outline brush.
 */
#include "CZaraCircularProgressIndicatorColors.h"

#include "CZaraCircularGaugeColors.h"

CZaraCircularProgressIndicatorColors::CZaraCircularProgressIndicatorColors(const CZaraCircularGaugeColors& colors)
    : m_brFill(colors.m_brFill),
      m_brFrameOutline(colors.m_brFrameOutline),
      m_brValue(colors.m_brPointerOutline),
      m_brLabel(colors.m_brText),
      m_brProgressFill(colors.m_brPointerOutline)
{
}
