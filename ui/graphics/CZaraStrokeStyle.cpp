/*
 * Keeps the properties of a stroke and gives up the native stroke style when one of them changes.
 * The setters follow one order: return if nothing differs, destroy the native object, then store
 * the value; SetCustomDashes alone skips the comparison. Changes that touch the dash cap or dash
 * style end in AdjustDashCap, which may replace the cap just stored.
 */
#include "CZaraStrokeStyle.h"

#include "CZaraGraphicsManager.h"

CZaraStrokeStyle::CZaraStrokeStyle(int nStartCap, int nEndCap, int nDashCap, int nLineJoin,
                                   float fMiterLimit, int nDashStyle, float fDashOffset)
    : m_nStartCap(nStartCap), m_nEndCap(nEndCap), m_nDashCap(nDashCap), m_nLineJoin(nLineJoin),
      m_fMiterLimit(fMiterLimit), m_nDashStyle(nDashStyle), m_fDashOffset(fDashOffset)
{
    // Width 1.0 is under the limit in AdjustDashCap, so a flat cap on a dotted style becomes
    // square at once.
    AdjustDashCap(1.0);
}

// The base is default-constructed, so the copy takes the properties but not the source's resource
// state.
CZaraStrokeStyle::CZaraStrokeStyle(const CZaraStrokeStyle& src)
    : CZaraGraphicsResource(), m_nStartCap(src.m_nStartCap), m_nEndCap(src.m_nEndCap),
      m_nDashCap(src.m_nDashCap), m_nLineJoin(src.m_nLineJoin), m_fMiterLimit(src.m_fMiterLimit),
      m_nDashStyle(src.m_nDashStyle), m_fDashOffset(src.m_fDashOffset)
{
    m_arCustomDashes.Copy(src.m_arCustomDashes);
}

CZaraStrokeStyle::~CZaraStrokeStyle()
{
    Destroy(TRUE);
}

CZaraStrokeStyle& CZaraStrokeStyle::operator=(const CZaraStrokeStyle& src)
{
    // Assigning an equal style keeps the native object this one already has.
    if (this == &src || *this == src)
        return *this;
    Destroy(TRUE);
    m_arCustomDashes.Copy(src.m_arCustomDashes);
    m_nStartCap = src.m_nStartCap;
    m_nEndCap = src.m_nEndCap;
    m_nDashCap = src.m_nDashCap;
    m_nLineJoin = src.m_nLineJoin;
    m_fMiterLimit = src.m_fMiterLimit;
    m_nDashStyle = src.m_nDashStyle;
    m_fDashOffset = src.m_fDashOffset;
    return *this;
}

bool CZaraStrokeStyle::operator==(const CZaraStrokeStyle& other) const
{
    // The floats are compared exactly, so the smallest difference in miter limit or offset makes
    // the styles unequal.
    if (m_nStartCap != other.m_nStartCap || m_nEndCap != other.m_nEndCap ||
        m_nDashCap != other.m_nDashCap || m_nLineJoin != other.m_nLineJoin ||
        m_fMiterLimit != other.m_fMiterLimit || m_nDashStyle != other.m_nDashStyle ||
        m_fDashOffset != other.m_fDashOffset)
        return false;
    // The dashes take part, or assigning a custom pattern would keep the old one.
    if (m_arCustomDashes.GetSize() != other.m_arCustomDashes.GetSize())
        return false;
    // The sizes are known to be equal here, so one index serves both arrays. The dashes are
    // compared even when the dash style is not the custom one.
    for (INT_PTR i = 0; i < m_arCustomDashes.GetSize(); ++i) {
        if (m_arCustomDashes[i] != other.m_arCustomDashes[i])
            return false;
    }
    return true;
}

void CZaraStrokeStyle::Destroy(BOOL bDetach)
{
    // Without a manager there is nothing to detach from or to destroy with, so the setters work on
    // an unattached style too.
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->DetachResource(this);
    // Runs with or without detaching; bDetach only decides whether the manager is first told to
    // let go of this resource.
    m_pManager->DestroyStrokeStyle(*this);
}

void CZaraStrokeStyle::SetStartCap(int nCap)
{
    if (nCap == m_nStartCap)
        return;
    Destroy(TRUE);
    m_nStartCap = nCap;
}

void CZaraStrokeStyle::SetEndCap(int nCap)
{
    if (nCap == m_nEndCap)
        return;
    Destroy(TRUE);
    m_nEndCap = nCap;
}

void CZaraStrokeStyle::SetDashCap(int nCap)
{
    if (nCap == m_nDashCap)
        return;
    Destroy(TRUE);
    m_nDashCap = nCap;
    // Asking for a flat cap on a dotted style stores a square one, so asking again differs from
    // the stored cap and destroys the native object again.
    AdjustDashCap(1.0);
}

void CZaraStrokeStyle::SetLineJoin(int nJoin)
{
    if (nJoin == m_nLineJoin)
        return;
    Destroy(TRUE);
    m_nLineJoin = nJoin;
}

void CZaraStrokeStyle::SetDashStyle(int nStyle, float fOffset)
{
    if (nStyle == m_nDashStyle && fOffset == m_fDashOffset)
        return;
    Destroy(TRUE);
    m_nDashStyle = nStyle;
    m_fDashOffset = fOffset;
    AdjustDashCap(1.0);
}

void CZaraStrokeStyle::SetDashOffset(float fOffset)
{
    if (fOffset == m_fDashOffset)
        return;
    Destroy(TRUE);
    m_fDashOffset = fOffset;
}

void CZaraStrokeStyle::SetCustomDashes(const CZaraDashArray& arDashes)
{
    // No comparison comes first: setting the same pattern again also gives up the native object.
    Destroy(TRUE);
    m_arCustomDashes.Copy(arDashes);
    // Giving dashes selects the custom style by itself; the dash offset stays as it was.
    m_nDashStyle = DASH_CUSTOM;
    AdjustDashCap(1.0);
}

void CZaraStrokeStyle::AdjustDashCap(double dWidth)
{
    // A dotted style with a flat cap turns square at width 1.0 and stays flat at 3.0. The stored
    // cap itself is overwritten, so it remains square when the dash style changes later.
    if (dWidth <= 2.5 && m_nDashStyle == DASH_DOT && m_nDashCap == CAP_FLAT)
        m_nDashCap = CAP_SQUARE;
}
