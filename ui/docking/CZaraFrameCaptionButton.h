#pragma once
// A caption button with a rectangle of its own, set by the owner: the
// buttons of owner-drawn frame captions.

#include "CZaraCaptionButton.h"

class CZaraFrameCaptionButton : public CZaraCaptionButton {
public:
    explicit CZaraFrameCaptionButton(UINT nHit) : CZaraCaptionButton(nHit, FALSE), m_rect(0, 0, 0, 0) {}
    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

protected:
    CRect m_rect;
};
