#pragma once
// Extensions of the window layer.
#include "afxwin.h"
#include "afxdlgs.h"
