#pragma once
// OLE automation types: dates, spans, variants.
#include "afx.h"
#include "COleException.h"
#include "COleDateTimeSpan.h"
#include "COleDateTime.h"
#include "COleVariant.h"
