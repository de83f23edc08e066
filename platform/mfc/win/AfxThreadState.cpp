/*
 * Each thread gets its own state through Get; the tip text, which owns memory, is kept apart from
 * it.
 */
#include "AfxThreadState.h"
#include "AfxHandleMaps.h"
#include "CWnd.h"
#include "CGdiObject.h"
#include "CDC.h"
#include "CMenu.h"
#include "CImageList.h"
#include "CWinThread.h"

namespace afxwin_state {

ThreadState& Get()
{
    static thread_local ThreadState state;
    return state;
}

namespace {

struct TipTextStore {
    CString text;
};

}  // namespace

CString& TipText()
{
    return afxwin_detail::ThreadObject<TipTextStore>().text;
}

MSG& PumpMsg()
{
    ThreadState& ts = Get();
    // A thread with a CWinThread keeps its message there, so call again after pThread changes.
    return ts.pThread ? ts.pThread->m_msgCur : ts.msgCur;
}

void DeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}

}  // namespace afxwin_state
