#pragma once
// Where a font combo box off a toolbar gets its fonts: the toolbar font
// combo button, which stands above this library, registers its
// enumeration here. Until then the list stays empty.

#include <afxwin.h>

class CZaraFontDesc;

namespace zara {

// Appends the fonts that pass the filters, in list order, as new
// descriptions the caller owns.
using FontListFn = void (*)(int nTypeMask, BYTE nCharSet, BYTE nPitchAndFamily, CPtrList& lstFonts);

void SetFontListSource(FontListFn pfn);  // null: none
FontListFn GetFontListSource();

}  // namespace zara
