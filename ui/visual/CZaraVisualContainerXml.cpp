// Loading and saving a container as visual-info text.
#include "CZaraVisualContainer.h"

#include "CZaraBaseVisualObject.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualInfo.h"
#include "CZaraVisualInfoLoader.h"
#include "CZaraVisualInfoWriter.h"
#include "CZaraVisualInfoXContainer.h"
#include "ZaraVisualInfoCheck.h"

BOOL CZaraVisualContainer::LoadFromXML(LPCTSTR lpszResourceName)
{
    return LoadDocument(LOAD_RESOURCE, lpszResourceName);
}

BOOL CZaraVisualContainer::LoadFromXML(UINT nResID)
{
    return LoadFromXML(MAKEINTRESOURCE(nResID));
}

BOOL CZaraVisualContainer::LoadFromFile(LPCTSTR lpszPath)
{
    return LoadDocument(LOAD_FILE, lpszPath);
}

BOOL CZaraVisualContainer::LoadFromBuffer(const CString& strXML)
{
    return LoadDocument(LOAD_BUFFER, strXML);
}

BOOL CZaraVisualContainer::LoadDocument(LoadSource source, LPCWSTR lpszSource)
{
    m_strLoadError.Empty();
    CZaraVisualInfo info;
    CZaraVisualInfoLoader loader(info);
    zara::visualinfo::CReadCheck check;
    BOOL bLoaded = FALSE;
    switch (source) {
    case LOAD_RESOURCE:
        bLoaded = loader.LoadFromResource(lpszSource);
        break;
    case LOAD_FILE:
        bLoaded = loader.LoadFromFile(lpszSource);
        break;
    case LOAD_BUFFER:
        bLoaded = loader.LoadFromBuffer(lpszSource);
        break;
    }
    if (!bLoaded) {
        m_strLoadError = L"no visual-info document could be read";
        return FALSE;
    }
    check.CheckDocument(info);
    // Only a text that would hang or break the objects is refused; items of
    // no known kind and values that do not parse are left out, and what
    // they left out is said.
    if (check.MustRefuse()) {
        m_strLoadError = L"damaged visual-info document: " + check.GetReport();
        return FALSE;
    }

    if (!check.IsClean())
        m_strLoadError = check.GetReport();
    const int nNotMade = CZaraVisualConstructor(info).Construct(*this);
    if (nNotMade > 0) {
        CString strNotMade;
        strNotMade.Format(L"%d of %d elements made no object", nNotMade,
                          static_cast<int>(info.GetContainer().m_arElements.GetSize()));
        m_strLoadError += (m_strLoadError.IsEmpty() ? L"" : L"; ") + strNotMade;
    }

    m_ImageCache.Clear();
    SetDirty(TRUE);
    AdjustLayout();
    Redraw();
    return TRUE;
}

BOOL CZaraVisualContainer::SaveToFile(const CString& strPath)
{
    m_strSaveError.Empty();
    if (strPath.IsEmpty()) {
        m_strSaveError = L"no file to save to";
        return FALSE;
    }
    CZaraVisualInfo info;
    CZaraVisualCollector collector(info, CZaraVisualCollector::COLLECT_ALL);
    collector.Collect(*this);
    // Objects of a kind no record is made for are left out without a word.
    CZaraVisualInfoWriter writer(info);
    if (!writer.Save(strPath)) {
        m_strSaveError = L"the file could not be written";
        return FALSE;
    }
    return TRUE;
}
