#pragma once
#include "CSize.h"
#include "CPoint.h"
#include "CRect.h"
