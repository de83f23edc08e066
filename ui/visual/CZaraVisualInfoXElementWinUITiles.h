#pragma once
// A WinUI tiles element: layout, square size, caption, look, and its
// caption buttons, group captions and tiles (owned).

#include <afxtempl.h>

#include "CZaraBrush.h"
#include "CZaraSize.h"
#include "CZaraVisualInfoXElement.h"
#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXWinUICaptionButton.h"
#include "CZaraVisualInfoXWinUIGroupCaption.h"
#include "CZaraVisualInfoXWinUITile.h"

class CZaraVisualInfo::XElementWinUITiles : public CZaraVisualInfo::XElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementWinUITiles();
    ~XElementWinUITiles() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // From the regular UI font's height h: |12 h| + 10 by |10 h| + 10.
    static CZaraSize GetDefaultSquareSize();

    BOOL m_bHorizontalLayout;
    BOOL m_bRoundedShapes;
    int m_nReserved1;
    int m_nReserved2;
    CZaraSize m_szMargin;
    CZaraSize m_szSquare;
    CString m_strCaption;
    double m_dblCaptionHeight;
    CZaraBrush m_brFill;
    CZaraColor m_clrCaption;
    XImage m_BadgeCustomImage;
    BOOL m_bTilesDnD;
    CArray<XWinUICaptionButton*, XWinUICaptionButton*> m_arCaptionButtons;
    CArray<XWinUIGroupCaption*, XWinUIGroupCaption*> m_arGroupCaptions;
    CArray<XWinUITile*, XWinUITile*> m_arTiles;
    // The Back button, handed over in memory only (no tags): a record read
    // from text has it off.
    BOOL m_bNavigationButton;
    CRuntimeClass* m_pNavigationButtonClass;
};
