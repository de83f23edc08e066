/*
 * Builds, copies and tears down a chart point, which owns two heap objects: an optional format and
 * an optional 3-D shape. Construction runs Init first, so both pointers are NULL before SetFormat
 * or CopyFrom looks at them. Copying gives the point its own format and shape rather than sharing
 * the source's, and the destructor deletes both through the helpers that also reset them. A NULL
 * format is a normal state: the point has none of its own.
 */
#include "CZaraChartDataPoint.h"

#include <new>

#include "CZaraChartShape3D.h"
#include "DAROChartFormatSeries.h"

CZaraChartDataPoint::CZaraChartDataPoint()
{
    Init();
}

CZaraChartDataPoint::CZaraChartDataPoint(double dblValue, int nComponent, int nUserValue,
                                         const DAROChartFormatSeries* pFormat)
{
    Init();
    // A component outside the held kinds is dropped silently: the point is still built, with its
    // user value and format but without the number.
    if (IsComponentKind(nComponent))
        m_arComponentValues.SetAt(CZaraChartValue(dblValue), nComponent);
    m_nUserValue = nUserValue;
    if (pFormat != NULL)
        SetFormat(*pFormat);
}

CZaraChartDataPoint::CZaraChartDataPoint(const CString& strCategory, double dblValue, int nComponent,
                                         int nUserValue, const DAROChartFormatSeries* pFormat)
    : CZaraChartDataPoint(dblValue, nComponent, nUserValue, pFormat)
{
    m_strCategoryName = strCategory;
}

CZaraChartDataPoint::CZaraChartDataPoint(const CZaraChartDataPoint& src)
{
    Init();
    CopyFrom(src);
}

CZaraChartDataPoint::~CZaraChartDataPoint()
{
    ResetFormat();
    DestroyShape3D();
}

void CZaraChartDataPoint::Init()
{
    m_pFormat = NULL;
    m_nUserValue = 0;
    m_rectScreen = CZaraRect();
    m_rectLabel = CZaraRect();
    m_ptScreen1 = CZaraPoint();
    m_ptScreen2 = CZaraPoint();
    m_ptScreen3 = CZaraPoint();
    m_nWrappedLabel = 0;
    m_bVisible = TRUE;
    m_nReserved = 0;
    m_nColorIndex = -1;
    m_nLabelAngle = -1;
    m_dblLabelDistance = DBL_MAX;
    m_bLabelPlaced = TRUE;
    m_pShape3D = NULL;
}

void CZaraChartDataPoint::CopyFrom(const CZaraChartDataPoint& src)
{
    if (this == &src)
        return;
    m_arComponentValues.Copy(src.m_arComponentValues);
    m_arDisplayedValues.Copy(src.m_arDisplayedValues);
    m_nUserValue = src.m_nUserValue;
    m_strDataLabelText = src.m_strDataLabelText;
    m_strLegendLabelText = src.m_strLegendLabelText;
    m_arCustomPoints = src.m_arCustomPoints;
    m_rectLegendKey = src.m_rectLegendKey;
    m_rectLegendLabel = src.m_rectLegendLabel;
    m_rectLabel = src.m_rectLabel;
    m_ptScreen1 = src.m_ptScreen1;
    m_ptScreen2 = src.m_ptScreen2;
    // The third screen point (the connector's far end) and the wrapped flag
    // are the last layout's; the copy's own layout sets them again.
    m_bVisible = src.m_bVisible;
    m_bLabelPlaced = src.m_bLabelPlaced;
    m_nReserved = src.m_nReserved;
    // Read through the virtual getter, as the category name is below, so a derived source that
    // overrides it is copied by what it reports.
    m_nColorIndex = src.GetColorIndex();
    m_nLabelAngle = src.m_nLabelAngle;
    m_dblLabelDistance = src.m_dblLabelDistance;
    m_strCategoryName = src.GetCategoryName();
    if (src.m_pFormat != NULL)
        SetFormat(*src.m_pFormat);
    else
        ResetFormat();
    if (src.m_pShape3D != NULL) {
        DestroyShape3D();
        m_pShape3D = src.m_pShape3D->CreateCopy();
    }
}

void CZaraChartDataPoint::SetComponentValue(double dblValue, int nComponent)
{
    if (!IsComponentKind(nComponent))
        return;
    m_arComponentValues.SetAt(CZaraChartValue(dblValue), nComponent);
    m_arDisplayedValues.SetAllEmpty(TRUE);
}

void CZaraChartDataPoint::SetFormat(const DAROChartFormatSeries& format)
{
    // An existing format object is refilled in place, so a pointer got from GetFormat stays valid.
    // If the allocation fails, the point stays without its own format.
    if (m_pFormat == NULL) {
        m_pFormat = new (std::nothrow) DAROChartFormatSeries;
        if (m_pFormat == NULL)
            return;
    }
    m_pFormat->CopyFrom(format);
}

void CZaraChartDataPoint::ResetFormat()
{
    delete m_pFormat;
    m_pFormat = NULL;
}

void CZaraChartDataPoint::DestroyShape3D()
{
    delete m_pShape3D;
    m_pShape3D = NULL;
}

void CZaraChartDataPoint::SetShape3D(CZaraChartShape3D* pShape)
{
    // Without this test, passing the shape already held would delete it and then keep the dangling
    // pointer.
    if (pShape == m_pShape3D)
        return;
    DestroyShape3D();
    m_pShape3D = pShape;
}
