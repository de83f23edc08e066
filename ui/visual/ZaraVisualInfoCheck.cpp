#include "ZaraVisualInfoCheck.h"

#include <cmath>

#include "CZaraTagCloud.h"
#include "CZaraTagManager.h"
#include "CZaraVisualInfo.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXElementCircular.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXElementTagCloud.h"
#include "CZaraVisualInfoXGaugeElement.h"
#include "CZaraVisualInfoXGaugeScale.h"
#include "ZaraNumberFormat.h"

namespace zara {
namespace visualinfo {

namespace {

thread_local CReadCheck* t_pCheck = nullptr;
thread_local int t_nDepth = 0;

// Limits of what a live gauge can show; a stored value beyond them is
// damage, not a setting (a scale of a million tick marks would hang the
// painting).
constexpr double kMaxTickMarks = 10000.0;
constexpr int kMaxCells = 64;

void CheckGauge(CReadCheck& check, const CZaraVisualInfo::XGaugeElement& gauge)
{
    const CString& strName = gauge.GetElementName();
    for (INT_PTR i = 0; i < gauge.m_arScales.GetSize(); ++i) {
        const CZaraVisualInfo::XGaugeScale& scale = *gauge.m_arScales[i];
        const double dblSpan = std::fabs(scale.m_dblFinish - scale.m_dblStart);
        if (scale.m_dblStep < 0.0 || (scale.m_dblStep > 0.0 && dblSpan / scale.m_dblStep > kMaxTickMarks)) {
            CString str;
            str.Format(L"gauge \"%s\": scale %d has a step that gives too many tick marks",
                       static_cast<LPCWSTR>(strName), static_cast<int>(i));
            check.Refuse(str);
        }
    }

    if (const auto* pCircular = dynamic_cast<const CZaraVisualInfo::XElementCircular*>(&gauge)) {
        for (INT_PTR i = 0; i < pCircular->m_arSubGauges.GetSize(); ++i)
            CheckGauge(check, *pCircular->m_arSubGauges[i]);
    } else if (const auto* pNumeric = dynamic_cast<const CZaraVisualInfo::XElementNumeric*>(&gauge)) {
        if (pNumeric->m_nCells < 0 || pNumeric->m_nCells > kMaxCells || pNumeric->m_nDecimals < 0 ||
            pNumeric->m_nDecimals > kMaxCells) {
            CString str;
            str.Format(L"gauge \"%s\": %d cells with %d decimals", static_cast<LPCWSTR>(strName),
                       pNumeric->m_nCells, pNumeric->m_nDecimals);
            check.Refuse(str);
        }
    }
    if (const auto* pProgress = dynamic_cast<const CZaraVisualInfo::XElementCircularProgress*>(&gauge)) {
        // The value format is given the one percentage and nothing else.
        if (!IsAtMostOneDoubleFormat(pProgress->m_Options.m_strValueFormat)) {
            CString str;
            str.Format(L"gauge \"%s\": a value format that reads more than one number", static_cast<LPCWSTR>(strName));
            check.Refuse(str);
        }
    }
}

void CheckTagCloud(CReadCheck& check, const CZaraVisualInfo::XElementTagCloud& cloud)
{
    if (cloud.m_nMaxWeight < 1 || cloud.m_nMaxWeight > CZaraTagCloud::MaxWeightLimit) {
        CString str;
        str.Format(L"tag cloud \"%s\": a maximum weight of %d (1 to %d)",
                   static_cast<LPCWSTR>(cloud.GetElementName()), cloud.m_nMaxWeight,
                   static_cast<int>(CZaraTagCloud::MaxWeightLimit));
        check.Refuse(str);
    }
}

}  // namespace

CReadCheck::CReadCheck()
    : m_pOuter(t_pCheck), m_nMalformedAtStart(CZaraTagManager::GetMalformedCount()), m_nProblems(0), m_nRefusals(0)
{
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
    return m_nProblems == 0 && CZaraTagManager::GetMalformedCount() == m_nMalformedAtStart;
}

BOOL CReadCheck::MustRefuse() const
{
    return m_nRefusals > 0;
}

CString CReadCheck::GetReport() const
{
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
    Note(strProblem);
}

void CReadCheck::CheckDocument(const CZaraVisualInfo& info)
{
    const CZaraVisualInfo::XContainer& container = info.GetContainer();
    for (INT_PTR i = 0; i < container.m_arElements.GetSize(); ++i) {
        if (const auto* pGauge = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(container.m_arElements[i]))
            CheckGauge(*this, *pGauge);
        else if (const auto* pCloud = dynamic_cast<const CZaraVisualInfo::XElementTagCloud*>(container.m_arElements[i]))
            CheckTagCloud(*this, *pCloud);
    }
}

BOOL EnterNested()
{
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
    --t_nDepth;
}

void NoteSkipped(LPCWSTR lpszItem)
{
    if (t_pCheck == nullptr)
        return;
    CString str;
    str.Format(L"an \"%s\" of unknown kind", lpszItem);
    t_pCheck->Note(str);
}

}  // namespace visualinfo
}  // namespace zara
