#pragma once
// A scale of a straight gauge: the plain scale settings.

#include "CZaraVisualInfoXGaugeScale.h"

class CZaraVisualInfo::XLinearScale : public CZaraVisualInfo::XGaugeScale {};
