#pragma once
// The two caption fonts of backstage pages, made from the shared regular
// font: medium (1.5 x (height + 2), the regular face) for page headings and
// large (3 x (height + 2), "Segoe UI Light" when the system has it) for page
// captions. Both follow the regular font when it is rebuilt.

#include <afxwin.h>

namespace zara {

CFont& MediumCaptionFont();
CFont& LargeCaptionFont();

}  // namespace zara
