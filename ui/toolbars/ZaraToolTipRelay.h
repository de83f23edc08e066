#pragma once
// A bar's tooltip whose tools are not hooked into their windows sees the
// mouse and keys only when the bar hands them on from PreTranslateMessage.
#include "afxwin.h"
#include "afxcmn.h"

namespace zara {

// Hands the message to the tooltip when it is a press, release, move or key
// down the tooltip shows or hides its tip on.
void RelayBarInputToToolTip(CToolTipCtrl* pToolTip, MSG* pMsg);

}  // namespace zara
