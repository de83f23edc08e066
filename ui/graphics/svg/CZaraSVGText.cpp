/*
 * Reads a text element into its own text plus a list of runs, and draws them one after another.
 * Nested elements and later pieces of text become runs, which this object owns. The outermost text
 * holds a pen position shared by its runs: Draw sets it at the start, and each piece drawn moves
 * it on for the next. Offsets in em stay unresolved until Draw, when the font size is known.
 */
#include "CZaraSVGText.h"

#include <cfloat>
#include <cmath>

#include "CZaraSVG.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGText, CZaraSVGBase)

namespace {
// "2em" -> 2 with the em flag; "%" values resolve through the element.
double ReadEmValue(const CString& strIn, BOOL& bInEm)
{
    CString str = strIn;
    // The length test keeps a bare "em" from counting as a number. The flag is only ever set here,
    // so the caller must start it as FALSE.
    if (str.GetLength() >= 3 && str.Right(2) == _T("em")) {
        bInEm = TRUE;
        str = str.Left(str.GetLength() - 2);
    }
    return zara_svg::ParseNumber(str, 0.0);
}
}  // namespace

CZaraSVGText::CZaraSVGText()
    : m_bHasX(TRUE), m_bHasY(TRUE), m_dblDY(0.0), m_bYInEm(FALSE), m_bDYInEm(FALSE)
{
    m_strTypeName = _T("text");
}

CZaraSVGText::CZaraSVGText(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element, _T("text")), m_bHasX(TRUE), m_bHasY(TRUE), m_dblDY(0.0), m_bYInEm(FALSE),
      m_bDYInEm(FALSE)
{
    // DBL_MAX as the default tells a missing x from x="0"; Draw then takes x from the pen.
    double x = ReadLength(element, _T("x"), TRUE, FALSE, DBL_MAX);
    if (x == DBL_MAX) {
        x = 0.0;
        m_bHasX = FALSE;
    }
    m_ptLocation.x = x + ReadLength(element, _T("dx"), TRUE, TRUE, 0.0);

    const CString strY = element.GetAttribute(_T("y"));
    if (!strY.IsEmpty()) {
        double y = ReadEmValue(strY, m_bYInEm);
        if (strY.Find('%') >= 0 && y != 0.0)
            ResolvePercent(y, FALSE, TRUE);
        m_ptLocation.y = y;
    } else {
        m_bHasY = FALSE;
    }
    // Kept apart from y because either of them can be in em without the other.
    const CString strDY = element.GetAttribute(_T("dy"));
    if (!strDY.IsEmpty())
        m_dblDY = ReadEmValue(strDY, m_bDYInEm);

    int nChildNodes = 0;
    for (CZaraXmlNode child = element.GetFirstChild(); !child.IsEmpty(); child = child.GetNextSibling()) {
        ++nChildNodes;
        const CString strName = child.GetNodeName();
        const CZaraXmlElement childElement(child);
        if (strName == _T("tspan") && !childElement.IsEmpty()) {
            // Runs are elements of the document: they count against its
            // element and depth bounds like the groups' children.
            CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
            if (pRoot != NULL && !pRoot->CountLoadedElement(GetDepth() + 1))
                break;
            m_arRuns.Add(new CZaraSVGText(this, childElement));
        } else if (strName == _T("#text")) {
            const CString strText = zara_svg::TrimBlanks(child.GetText());
            if (strText.IsEmpty())
                continue;
            // Draw puts m_strText before the runs, so only text that comes before any run can go
            // there. Later text becomes an anonymous run, which keeps the document's order.
            if (!m_strText.IsEmpty() || !m_arRuns.IsEmpty()) {
                CZaraSVGText* pRun = new CZaraSVGText;
                // Without the parent, GetOutermost would stop at the run and it would not share
                // the pen.
                pRun->m_pParent = this;
                pRun->m_strTypeName.Empty();
                pRun->m_bHasX = pRun->m_bHasY = FALSE;
                pRun->m_strText = NormalizeSVGText(strText);
                m_arRuns.Add(pRun);
            } else {
                m_strText = strText;
            }
        }
    }
    // A lone child's text is the element's own, unless that child is a
    // run that draws it already.
    if (m_strText.IsEmpty() && nChildNodes <= 1 && m_arRuns.IsEmpty())
        m_strText = element.GetText();
    m_strText = NormalizeSVGText(m_strText);
}

void CZaraSVGText::RemoveRuns()
{
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
        delete m_arRuns[i];
    m_arRuns.RemoveAll();
}

CString CZaraSVGText::NormalizeSVGText(const CString& strText)
{
    CString str;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            // Swallows the indentation of the next line: "a", a line end, two blanks and "b"
            // become "a b". Blanks inside a line stay.
            while (i + 1 < strText.GetLength() && zara_svg::IsBlank(strText[i + 1]))
                ++i;
            str += ' ';
            continue;
        }
        str += ch;
    }
    return zara_svg::TrimBlanks(str);
}

CZaraSVGText* CZaraSVGText::GetOutermost()
{
    CZaraSVGText* p = this;
    // The cast gives NULL for a parent of another kind and for no parent, which ends the climb.
    while (CZaraSVGText* pUp = DYNAMIC_DOWNCAST(CZaraSVGText, p->m_pParent))
        p = pUp;
    return p;
}

BOOL CZaraSVGText::Draw(CZaraGraphicsManager* pGM)
{
    CZaraSVGText* pOuter = GetOutermost();
    // Only the outermost text resets the pen, so each drawing starts from the same place and runs
    // do not undo each other's progress.
    if (pOuter == this)
        m_ptPen = m_ptLocation;
    const CZaraTextFormat& format = GetEffectiveTextFormat();
    if (!m_strText.IsEmpty() && !format.GetFontFamily().IsEmpty() && format.GetFontSize() != 0.0f) {
        const CZaraSize size = pGM->GetTextSize(m_strText, format, 0.0, FALSE);
        const double dblFont = std::fabs((double)format.GetFontSize());
        double x = m_ptLocation.x;
        // With a font size of 12, a y of 1em and a dy of 0.5em give 12 + 6 = 18.
        double y = m_bYInEm ? m_ptLocation.y * dblFont : m_ptLocation.y;
        y += m_bDYInEm ? m_dblDY * dblFont : m_dblDY;
        if (!m_bHasX)
            x = pOuter->m_ptPen.x;
        if (!m_bHasY)
            y += pOuter->m_ptPen.y;
        // The box stands on y: its bottom is y and its top lies one text height above.
        CZaraRect box(x, y - size.cy, x + size.cx, y);
        // For x 100 and a width of 80, alignment 1 puts the left edge at 20 and alignment 2 at 60.
        const double dblShift = format.GetTextAlignment() == 1 ? size.cx : format.GetTextAlignment() == 2 ? size.cx / 2 : 0.0;
        box.left -= dblShift;
        box.right -= dblShift;
        {
            CZaraSVGPaintContext paint(this);
            pGM->DrawText(m_strText, box, format, paint.Fill());
        }
        pOuter->m_ptPen = CZaraPoint(box.right, box.bottom);
        // Texts lose their outer blanks when read, so the width of a hyphen is added as the gap
        // before the next run.
        pOuter->m_ptPen.x += pGM->GetTextSize(_T("-"), format, 0.0, FALSE).cx;
    }
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i) {
        // Must come before the run's Draw, which reads the text format and the paints.
        m_arRuns[i]->ResolveClassStyles();
        m_arRuns[i]->Draw(pGM);
    }
    return TRUE;
}

void CZaraSVGText::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    const CZaraSVGText* p = DYNAMIC_DOWNCAST(CZaraSVGText, const_cast<CZaraSVGBase*>(&src));
    if (p == NULL)
        return;
    m_strText = p->m_strText;
    m_bHasX = p->m_bHasX;
    m_bHasY = p->m_bHasY;
    m_dblDY = p->m_dblDY;
    m_bYInEm = p->m_bYInEm;
    m_bDYInEm = p->m_bDYInEm;
    // The old runs go first, so copying into a text that already has runs does not add to them.
    // The pen is not copied, since Draw sets it.
    RemoveRuns();
    for (INT_PTR i = 0; i < p->m_arRuns.GetSize(); ++i) {
        CZaraSVGBase* pCopy = p->m_arRuns[i]->CreateCopy(this);
        CZaraSVGText* pRun = DYNAMIC_DOWNCAST(CZaraSVGText, pCopy);
        if (pRun != NULL)
            m_arRuns.Add(pRun);
        else
            delete pCopy;
    }
}
