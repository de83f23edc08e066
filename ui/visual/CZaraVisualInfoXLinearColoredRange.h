#pragma once
// A coloured range of a straight gauge.

#include "CZaraVisualInfoXGaugeColoredRange.h"

class CZaraVisualInfo::XLinearColoredRange : public CZaraVisualInfo::XGaugeColoredRange {};
