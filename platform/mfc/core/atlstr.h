#pragma once
#include "CString.h"
#include "CStringA.h"
#include "atlconv.h"
