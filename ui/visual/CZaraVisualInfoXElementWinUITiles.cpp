/*
 * Turns a tiles element into tag text and back. The constructor sets the starting values, reading
 * replaces those whose tags are present, and writing leaves out values equal to the defaults it
 * passes, so the constructor and WriteToTag must agree on each default. The default square is the
 * exception to fixed defaults: it depends on the regular UI font in g_globalData and is worked out
 * again for each new record and each write.
 */
#include "CZaraVisualInfoXElementWinUITiles.h"

#include <cmath>

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraWinUITiles.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;
using zara::visualinfo::CreateRead;

namespace {

const CZaraColor kDefaultTilesFill(RGB(70, 130, 180), 1.0);
// Serves both as the starting caption colour and as the value WriteToTag leaves out, so the two
// cannot drift apart.
const CZaraColor kDefaultCaption(RGB(255, 255, 255), 1.0);

}  // namespace

const LPCWSTR CZaraVisualInfo::XElementWinUITiles::s_szTypeName = L"WinUITiles";

CZaraVisualInfo::XElementWinUITiles::XElementWinUITiles()
    : XElement(s_szTypeName), m_bHorizontalLayout(TRUE), m_bRoundedShapes(FALSE), m_nReserved1(0), m_nReserved2(0),
      m_szMargin(10.0, 10.0), m_szSquare(-1.0, -1.0), m_dblCaptionHeight(0.0), m_brFill(kDefaultTilesFill),
      m_clrCaption(kDefaultCaption), m_bTilesDnD(FALSE), m_bNavigationButton(FALSE), m_pNavigationButtonClass(NULL)
{
    m_szSquare = GetDefaultSquareSize();
}

CZaraVisualInfo::XElementWinUITiles::~XElementWinUITiles()
{
    // The arrays hold plain pointers and do not free what they point to, so the objects have to be
    // deleted here.
    zara::visualinfo::DeleteArray(m_arGroupCaptions);
    zara::visualinfo::DeleteArray(m_arCaptionButtons);
    zara::visualinfo::DeleteArray(m_arTiles);
}

// LOGFONT gives a character height as a negative number, hence the fabs. A height of -12 gives 144
// + 10 by 120 + 10, so 154 by 130; a height of 0 still gives 10 by 10.
CZaraSize CZaraVisualInfo::XElementWinUITiles::GetDefaultSquareSize()
{
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    const double h = lf.lfHeight;
    return CZaraSize(std::fabs(h * 12.0) + 10.0, std::fabs(h * 10.0) + 10.0);
}

BOOL CZaraVisualInfo::XElementWinUITiles::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The child lists and the badge image are taken out before the element's own settings are
    // looked up, so that a tag inside a child is not mistaken for one of the element.
    zara::visualinfo::ReadArray(tm, kCaptionButtons, kCaptionButton, &CreateRead<XWinUICaptionButton>, m_arCaptionButtons);
    zara::visualinfo::ReadArray(tm, kGroupCaptions, kGroupCaption, &CreateRead<XWinUIGroupCaption>, m_arGroupCaptions);
    zara::visualinfo::ReadArray(tm, kTiles, kTile, &CreateRead<XWinUITile>, m_arTiles);
    zara::visualinfo::ReadChild(tm, kBadgeCustomImage, m_BadgeCustomImage);
    tm.ReadBool(kHorizontalLayout, m_bHorizontalLayout);
    tm.ReadBool(kRoundedShapes, m_bRoundedShapes);
    tm.ReadDouble(kMarginHorz, m_szMargin.cx);
    tm.ReadDouble(kMarginVert, m_szMargin.cy);
    // A square the tiles cannot take leaves the default one.
    CZaraSize szSquare = m_szSquare;
    // Each side starts from the current one, and the pair is accepted or refused as a whole. With
    // a square of 154 by 130, a lone width of 200 is tested as 200 by 130.
    tm.ReadDouble(kSquareWidth, szSquare.cx);
    tm.ReadDouble(kSquareHeight, szSquare.cy);
    if (CZaraWinUITiles::IsUsableSquareSize(szSquare))
        m_szSquare = szSquare;
    tm.ReadXmlString(kCaption, m_strCaption);
    tm.ReadDouble(kCaptionHeight, m_dblCaptionHeight);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadDAROColor(kCaptionBrush, m_clrCaption);
    tm.ReadBool(kTilesDnD, m_bTilesDnD);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementWinUITiles::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    const CZaraSize szDefault = GetDefaultSquareSize();
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kHorizontalLayout, m_bHorizontalLayout, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kRoundedShapes, m_bRoundedShapes, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginHorz, m_szMargin.cx, 10.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginVert, m_szMargin.cy, 10.0));
    // A side equal to the default for the current font is left out, so a reader fills it in from
    // its own font, which may give another size.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kSquareWidth, m_szSquare.cx, szDefault.cx));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kSquareHeight, m_szSquare.cy, szDefault.cy));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kCaption, m_strCaption));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kCaptionHeight, m_dblCaptionHeight, 0.0));
    // No default is passed for the fill, unlike for the caption colour, so there is no value here
    // that a reader would have to know.
    zara::visualinfo::WriteForcedBrush(strTag, kFillBrush, m_brFill);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kCaptionBrush, m_clrCaption, kDefaultCaption));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kTilesDnD, m_bTilesDnD, FALSE));
    zara::visualinfo::WriteChild(strTag, kBadgeCustomImage, m_BadgeCustomImage);
    zara::visualinfo::WriteArray(strTag, kCaptionButtons, kCaptionButton, m_arCaptionButtons);
    zara::visualinfo::WriteArray(strTag, kGroupCaptions, kGroupCaption, m_arGroupCaptions);
    zara::visualinfo::WriteArray(strTag, kTiles, kTile, m_arTiles);
}
