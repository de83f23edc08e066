#pragma once
// Registered messages by which a dialog tells its child controls how to
// look, and by which dialogs and controls talk about info tips and
// gestures. ZARA_ONSETCONTROLVMMODE and ZARA_ONSETCONTROLAERO come from
// CZaraWnd.h.

#include "afxwin.h"
#include "CZaraWnd.h"

// wParam ignored: the receiver switches its backstage look on.
extern const UINT ZARA_ONSETCONTROBACKSTAGEMMODE;
// wParam: show mnemonic underlines; lParam: repaint now when it changed.
extern const UINT ZARA_ONCHANGEUNDERLINE;
// lParam: the control whose info tip was clicked.
extern const UINT ZARA_ONCLICKINFOTIP;
// wParam: HDC, lParam: the info tip; non-zero when the owner drew it.
extern const UINT ZARA_ONDRAWCUSTOMINFOTIP;
// lParam: a CZaraGestureConfig*; non-zero when the child keeps its own.
extern const UINT ZARA_ONGETGESTURECONFIG;
extern const UINT ZARA_INFOBOX_LINK_CLICKED;
extern const UINT ZARA_ONSETRIBBONIMAGESCALE;

namespace zara {
// A control's answer to ZARA_ONCHANGEUNDERLINE: stores the new setting and,
// when asked and it changed, repaints the control at once.
void ApplyUnderlineChange(CWnd* pControl, BOOL& bShowUnderline, WPARAM wParam, LPARAM lParam);
}  // namespace zara
