#pragma once
// A coloured range of a round gauge.

#include "CZaraVisualInfoXGaugeColoredRange.h"

class CZaraVisualInfo::XCircularColoredRange : public CZaraVisualInfo::XGaugeColoredRange {};
