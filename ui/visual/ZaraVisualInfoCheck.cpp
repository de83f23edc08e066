/*
 * Collects what goes wrong while a visual-info text is read, without passing a check object
 * through the readers. An open CReadCheck registers itself for its thread, and EnterNested,
 * NoteSkipped and ReadTextFormat report to it. It must be open before reading starts, because its
 * constructor records the parser's malformed count as the baseline. CheckDocument then examines
 * the finished document, after which the caller can ask for the verdict and the report.
 */
#include "ZaraVisualInfoCheck.h"

#include <cfloat>
#include <cmath>

#include "CZaraTagManager.h"
#include "ZaraTagNames.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfo.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXElementCircular.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXGaugeElement.h"

namespace zara {
namespace visualinfo {

namespace {

// Both are per thread, so reads on different threads do not mix. The depth is counted even when no
// check is open.
thread_local CReadCheck* t_pCheck = nullptr;
thread_local int t_nDepth = 0;

// Cells beyond this are damage, not a setting: the indicator would build a
// string of each. Other odd values (a scale step, a value format, a tag
// cloud's weight) are held in check by the objects that take them.
constexpr int kMaxCells = 64;

// Descends through the sub-gauges of circular gauges, so a numeric gauge inside one is checked
// too. 64 cells or decimals pass; 65 refuse the text.
void CheckGauge(CReadCheck& check, const CZaraVisualInfo::XGaugeElement& gauge)
{
    if (const auto* pCircular = dynamic_cast<const CZaraVisualInfo::XElementCircular*>(&gauge)) {
        for (INT_PTR i = 0; i < pCircular->m_arSubGauges.GetSize(); ++i)
            CheckGauge(check, *pCircular->m_arSubGauges[i]);
    } else if (const auto* pNumeric = dynamic_cast<const CZaraVisualInfo::XElementNumeric*>(&gauge)) {
        if (pNumeric->m_nCells > kMaxCells || pNumeric->m_nDecimals > kMaxCells) {
            CString str;
            str.Format(L"gauge \"%s\": %d cells with %d decimals", static_cast<LPCWSTR>(gauge.GetElementName()),
                       pNumeric->m_nCells, pNumeric->m_nDecimals);
            check.Refuse(str);
        }
    }
}

}  // namespace

CReadCheck::CReadCheck()
    : m_pOuter(t_pCheck), m_nMalformedAtStart(CZaraTagManager::GetMalformedCount()), m_nProblems(0), m_nRefusals(0)
{
    // Only the outermost check registers; one opened inside it receives no reports, and its
    // destructor leaves the registration alone.
    if (m_pOuter == nullptr)
        t_pCheck = this;
}

CReadCheck::~CReadCheck()
{
    if (t_pCheck == this)
        t_pCheck = m_pOuter;
}

BOOL CReadCheck::IsClean() const
{
    // The parser's count keeps running across reads, so only its change matters: 5 at the start
    // and 7 now means two bad values in this read.
    return m_nProblems == 0 && CZaraTagManager::GetMalformedCount() == m_nMalformedAtStart;
}

BOOL CReadCheck::MustRefuse() const
{
    return m_nRefusals > 0;
}

CString CReadCheck::GetReport() const
{
    // A refusal outranks an earlier note, and malformed values are mentioned only when nothing
    // else was recorded.
    if (m_nRefusals > 0)
        return m_strFirstRefusal;
    if (m_nProblems > 0)
        return m_strFirst;
    const UINT nMalformed = CZaraTagManager::GetMalformedCount() - m_nMalformedAtStart;
    CString str;
    if (nMalformed > 0)
        str.Format(L"%u value(s) that do not parse", nMalformed);
    return str;
}

void CReadCheck::Note(const CString& strProblem)
{
    if (m_nProblems++ == 0)
        m_strFirst = strProblem;
    TRACE(L"visual-info text: %s\n", static_cast<LPCWSTR>(strProblem));
}

void CReadCheck::Refuse(const CString& strProblem)
{
    if (m_nRefusals++ == 0)
        m_strFirstRefusal = strProblem;
    // A refusal is also noted as a problem, so IsClean answers FALSE whenever MustRefuse answers
    // TRUE.
    Note(strProblem);
}

void CReadCheck::CheckDocument(const CZaraVisualInfo& info)
{
    const CZaraVisualInfo::XContainer& container = info.GetContainer();
    for (INT_PTR i = 0; i < container.m_arElements.GetSize(); ++i) {
        if (const auto* pGauge = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(container.m_arElements[i]))
            CheckGauge(*this, *pGauge);
    }
}

BOOL EnterNested()
{
    // Depths 0 to 31 may enter, which gives 32 levels; the next one is turned away, with or
    // without an open check.
    if (t_nDepth >= kMaxNesting) {
        if (t_pCheck != nullptr) {
            CString str;
            str.Format(L"lists nested deeper than %d levels", kMaxNesting);
            t_pCheck->Refuse(str);
        }
        return FALSE;
    }
    ++t_nDepth;
    return TRUE;
}

void LeaveNested()
{
    // Call only after EnterNested answered TRUE, or the count falls below the real depth;
    // NestedScope sees to this.
    --t_nDepth;
}

void NoteSkipped(LPCWSTR lpszItem)
{
    if (t_pCheck == nullptr)
        return;
    CString str;
    str.Format(L"an \"%s\" of unknown kind", lpszItem);
    // An unknown item is noted, not refused, so the rest of the text stays usable.
    t_pCheck->Note(str);
}

static_assert(kMaxFontSize == CZaraTagManager::kMaxFontSize, "the tag parser holds lettering to the same bound");

BOOL ReadTextFormat(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraTextFormat& textFormat)
{
    CString strFormat;
    // The element leaves tm even if its format is then rejected. textFormat changes only on
    // success.
    if (!tm.ExcludeTag(lpszTag, strFormat))
        return FALSE;
    CZaraTextFormat format;
    if (CZaraTagManager::ParseTextFormat(strFormat, format)) {
        textFormat = format;
        return TRUE;
    }
    // The parser leaves out lettering past the bound as any other bad
    // format; a record refuses the text for it.
    CZaraTagManager tmFormat(strFormat);
    double dSize = 0.0;
    // The absolute value catches negative sizes as well: -1500 refuses the text. A size beyond
    // FLT_MAX only gives FALSE, which also keeps the cast to float below within range.
    if (tmFormat.ReadDouble(zara::tags::kSize, dSize) && std::fabs(dSize) > kMaxFontSize &&
        std::fabs(dSize) <= FLT_MAX && t_pCheck != nullptr) {
        CString str;
        str.Format(L"lettering %g high", static_cast<double>(static_cast<float>(dSize)));
        t_pCheck->Refuse(str);
    }
    return FALSE;
}

}  // namespace visualinfo
}  // namespace zara
