#pragma once
// Common controls.
#include "afxwin.h"
#include <commctrl.h>
#include "CImageList.h"
#include "CSpinButtonCtrl.h"
#include "CProgressCtrl.h"
#include "CSliderCtrl.h"
#include "CHeaderCtrl.h"
#include "CListCtrl.h"
#include "CTreeCtrl.h"
#include "CTabCtrl.h"
#include "CToolTipCtrl.h"
#include "CAnimateCtrl.h"
#include "CRichEditCtrl.h"
