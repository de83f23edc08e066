/*
 * Adds a picture, its two alignments and an aspect ratio flag to a diagram element, and overrides
 * the tag reading and writing to carry them.
 */
#pragma once
// A diagram item showing an image.

#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXImage.h"

class CZaraVisualInfo::XElementDiagramImage : public CZaraVisualInfo::XDiagramElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramImage() : XDiagramElement(s_szTypeName), m_nHorzAlign(0), m_nVertAlign(0), m_bAspectRatio(TRUE) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    XImage m_Image;
    int m_nHorzAlign;  // 0..3
    int m_nVertAlign;  // 0..3
    BOOL m_bAspectRatio;
};
