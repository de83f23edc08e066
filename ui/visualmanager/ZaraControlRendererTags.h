#pragma once
// The tag text of bitmap renderers and their parameters in the looks' style
// texts. The tag manager lives in the core library, which cannot name the
// renderer; so its readers for these values live here, beside the renderer.

#include "afxwin.h"

class CZaraControlRenderer;
class CZaraControlRendererParams;
class CZaraTagManager;

namespace zara {

// The element's content parsed as below; FALSE when the element is missing
// or does not parse.
BOOL ReadControlRendererParams(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRendererParams& params);
BOOL ReadControlRenderer(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRenderer& renderer,
                         LPCWSTR lpszResID);

// The largest coordinate or length a look's style text may give for an
// image or a window part: beyond it lies past any image or screen, and the
// renderers and frames add these to window coordinates.
const int kMaxStyleExtent = 0x7FFF;
inline BOOL IsStyleExtent(int n) { return n >= 0 && n <= kMaxStyleExtent; }

// The parameters keep the target's resource and take the tag manager's base
// and target colours; "RECT" (else "SIZE") gives the image, and an empty
// image fails, as does geometry (image, corners, sides, interior) outside
// 0..kMaxStyleExtent. Missing sub-elements keep their defaults; the target
// is changed only on success.
BOOL ParseControlRendererParams(const CString& strValue, CZaraControlRendererParams& params);
// The renderer is cleaned up, then made from the parameters read for the
// named bitmap; FALSE when they do not parse or the renderer cannot be made.
BOOL ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer, LPCWSTR lpszResID);

}  // namespace zara
