/*
 * Stores and restores a caption button: command, description and image on top of the shared WinUI
 * settings. The base reads last, from the buffer left by this reader.
 */
#include "CZaraVisualInfoXWinUICaptionButton.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XWinUICaptionButton::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    ExcludeCustomProps(tm);
    CString strView;
    // Taken out ahead of the button's own tags, so that nothing inside the view is mistaken for
    // them.
    if (tm.ExcludeTag(kView, strView))
        ReadViewFromTag(strView);
    tm.ReadUInt(kIDCmd, m_nCmdID);
    // This is the button's own field; it hides the base's of the same name, which has a different
    // tag.
    tm.ReadXmlString(kTextDescription, m_strDescription);
    zara::visualinfo::ReadChild(tm, kImage, m_Image);
    return XWinUIBaseElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XWinUICaptionButton::WriteToTag(CString& strTag) const
{
    XWinUIBaseElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteUInt(kIDCmd, m_nCmdID, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextDescription, m_strDescription));
    zara::visualinfo::WriteChild(strTag, kImage, m_Image);
}
