// The ribbon's table: empty (every entry null) until the ribbon registers.

#include "ZaraLookRibbonTable.h"

#include <commctrl.h>

namespace {

// A function-local static: the registration runs from another file's static
// initialiser, in no set order.
const zara::LookRibbonTable*& RegisteredRibbonTable()
{
    static const zara::LookRibbonTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetLookRibbonTable(const LookRibbonTable* pTable)
{
    RegisteredRibbonTable() = pTable;
}

const LookRibbonTable& LookRibbon()
{
    static const LookRibbonTable s_empty;
    return RegisteredRibbonTable() ? *RegisteredRibbonTable() : s_empty;
}

namespace {
// Drawing happens on the thread that owns the window.
thread_local const ScopedProgressBarState* t_pProgressState = nullptr;
}  // namespace

ScopedProgressBarState::ScopedProgressBarState(BOOL bVertical, int nRangeMin, int nRangeMax, int nPos)
    : m_pOuter(t_pProgressState)
{
    m_state.bVertical = bVertical;
    m_state.nRangeMin = nRangeMin;
    m_state.nRangeMax = nRangeMax;
    m_state.nPos = nPos;
    t_pProgressState = this;
}

ScopedProgressBarState::~ScopedProgressBarState() { t_pProgressState = m_pOuter; }

const ScopedProgressBarState* ScopedProgressBarState::Current() { return t_pProgressState; }

namespace {
thread_local const ScopedSliderState* t_pSliderState = nullptr;
}  // namespace

ScopedSliderState::ScopedSliderState(DWORD dwSliderStyle) : m_pOuter(t_pSliderState)
{
    m_state.dwSliderStyle = dwSliderStyle & TBS_VERT;
    m_state.bVertical = m_state.dwSliderStyle != 0;
    t_pSliderState = this;
}

ScopedSliderState::~ScopedSliderState() { t_pSliderState = m_pOuter; }

const ScopedSliderState* ScopedSliderState::Current() { return t_pSliderState; }

}  // namespace zara
