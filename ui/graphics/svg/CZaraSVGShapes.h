#pragma once
// The basic shape elements.

#include "CZaraSVGEllipse.h"
#include "CZaraSVGLine.h"
#include "CZaraSVGPolygon.h"
#include "CZaraSVGRect.h"
