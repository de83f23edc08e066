#pragma once
// Standard dialogs.
#include "afxwin.h"
#include "CCommonDialog.h"
#include "CFileDialog.h"
#include "CColorDialog.h"
