/*
 * Finds the thread that owns a grid's window and, when the caller runs on another one, passes the
 * listener the joined class and member name. Rows and items are first resolved to their owner
 * list, so all three kinds of check end in CheckGrid. The listener sits in one atomic pointer that
 * any thread may read or swap.
 */
#include "CZaraGridThreadRule.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"

#include <string>

namespace grid_thread_rule_impl {

#ifdef _DEBUG
void ReportToDebugger(const CZaraGridCtrl*, const char* lpszMember)
{
    const std::string text = std::string("grid changed off its window's thread: ") + lpszMember + "\n";
    ::OutputDebugStringA(text.c_str());
}
const CZaraGridThreadRule::PFN_BREACH kDefaultListener = &ReportToDebugger;
#else
const CZaraGridThreadRule::PFN_BREACH kDefaultListener = nullptr;
#endif

}  // namespace grid_thread_rule_impl

std::atomic<CZaraGridThreadRule::PFN_BREACH> CZaraGridThreadRule::s_pfnListener{
    grid_thread_rule_impl::kDefaultListener};

CZaraGridThreadRule::PFN_BREACH CZaraGridThreadRule::SetListener(PFN_BREACH pfnListener)
{
    return s_pfnListener.exchange(pfnListener, std::memory_order_acq_rel);
}

void CZaraGridThreadRule::CheckGrid(const CZaraGridCtrl* pGrid, const char* lpszClass, const char* lpszMember)
{
    const HWND hWnd = pGrid != nullptr ? pGrid->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr)
        return;
    const DWORD dwOwner = ::GetWindowThreadProcessId(hWnd, nullptr);
    // 0: the window is gone, and with it the owner.
    if (dwOwner == 0 || dwOwner == ::GetCurrentThreadId())
        return;
    // Loaded again because the listener may have become null since the inline test in Check. The
    // joined name is a temporary that dies after the call, so a listener that keeps the text must
    // copy it.
    const PFN_BREACH pfnListener = GetListener();
    if (pfnListener != nullptr)
        pfnListener(pGrid, (std::string(lpszClass) + lpszMember).c_str());
}

void CZaraGridThreadRule::CheckRow(const CZaraGridRow* pRow, const char* lpszMember)
{
    if (pRow != nullptr)
        CheckGrid(pRow->GetOwnerList(), "CZaraGridRow::", lpszMember);
}

void CZaraGridThreadRule::CheckItem(const CZaraGridItem* pItem, const char* lpszMember)
{
    if (pItem != nullptr)
        CheckGrid(pItem->GetOwnerList(), "CZaraGridItem::", lpszMember);
}
