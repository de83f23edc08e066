#pragma once
// The built-in set of five seven-segment designs, from 6 x 11 to 36 x 64
// design units.

#include "CZaraDigit.h"

class CZaraDigit8 : public CZaraDigit {
public:
    void Create(double dblSkewAngle) override;
};
