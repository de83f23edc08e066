/*
 * Converts a whole visual-info document between tagged text and an object tree rooted in
 * m_pContainer. Reading unwraps the root, then takes out container and header; writing nests them
 * again. The Create functions hand over to the factories of the element and data classes.
 */
#include "CZaraVisualInfo.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXControlElement.h"
#include "CZaraVisualInfoXData.h"
#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXElement.h"
#include "CZaraVisualInfoXGaugeElement.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

// The container exists from construction to destruction, so reading and writing use it without a
// NULL test.
CZaraVisualInfo::CZaraVisualInfo() : CZaraBaseInfo(1, 0), m_pContainer(new XContainer) {}

CZaraVisualInfo::~CZaraVisualInfo()
{
    delete m_pContainer;
}

BOOL CZaraVisualInfo::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tmDocument(strTag);
    CString strRoot;
    if (!tmDocument.ExcludeTag(kDaroContainer, strRoot))
        return FALSE;

    // The container first: a grid element holds a "HEADER" of its own,
    // which must not stand in for a missing document header.
    CZaraTagManager tmRoot(strRoot);
    CString strContainer;
    // The result is kept until the header has been found, so a document without a header returns
    // FALSE with the container unchanged.
    const BOOL bContainer = tmRoot.ExcludeTag(kContainer, strContainer);
    CString strHeader;
    if (!tmRoot.ExcludeTag(kDocHeader, strHeader))
        return FALSE;

    // Any version is read; none is refused.
    CZaraTagManager tmHeader(strHeader);
    // Starts from the present version, which therefore stays in force when the header holds no
    // readable one.
    UINT nVersion = m_dwVersion;
    if (tmHeader.ReadUInt(kVersion, nVersion))
        m_dwVersion = nVersion;

    // A missing container is no failure: the result is still TRUE and m_pContainer keeps what it
    // held.
    if (bContainer)
        m_pContainer->ReadFromTag(strContainer);
    return TRUE;
}

void CZaraVisualInfo::WriteToTag(CString& strTag) const
{
    CString strHeader;
    CZaraTagManager::AppendTag(strHeader, CZaraTagManager::WriteUInt(kVersion, m_dwVersion, 0));

    // The inner texts are built first, since each wrapper needs its finished content. Header and
    // container are siblings under the root, as ReadFromTag expects.
    CString strContainer;
    m_pContainer->WriteToTag(strContainer);

    CString strRoot;
    CZaraTagManager::WriteItem(strRoot, kDocHeader, strHeader);
    CZaraTagManager::WriteItem(strRoot, kContainer, strContainer);
    CZaraTagManager::WriteItem(strTag, kDaroContainer, strRoot);
}

CZaraVisualInfo::XElement* CZaraVisualInfo::CreateElement(const CString& strTag)
{
    return XElement::CreateFromTag(strTag);
}

CZaraVisualInfo::XData* CZaraVisualInfo::CreateData(const CString& strTag)
{
    return XData::CreateFromTag(strTag);
}

CZaraVisualInfo::XElement* CZaraVisualInfo::CreateElementByName(const CString& strName)
{
    return XElement::CreateFromName(strName);
}

CZaraVisualInfo::XGaugeElement* CZaraVisualInfo::CreateGaugeElement(const CString& strName)
{
    return XGaugeElement::CreateFromName(strName);
}

CZaraVisualInfo::XDiagramElement* CZaraVisualInfo::CreateDiagramElement(const CString& strName)
{
    return XDiagramElement::CreateFromName(strName);
}

CZaraVisualInfo::XControlElement* CZaraVisualInfo::CreateControlElement(const CString& strName)
{
    return XControlElement::CreateFromName(strName);
}

CZaraVisualInfo::XData* CZaraVisualInfo::CreateDataByName(const CString& strName)
{
    return XData::CreateFromName(strName);
}
