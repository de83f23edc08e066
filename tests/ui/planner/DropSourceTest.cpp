// The planner's drop source: its two cursors and what it records of a drag.
#include "CZaraPlannerDropSource.h"

#include <gtest/gtest.h>

namespace {

// Makes a cursor that shows nothing. Each call yields a new handle, so a test can tell the move
// cursor from the copy cursor.
HCURSOR MakeCursor()
{
    // A mask has one bit a pixel: 32 pixels make 4 bytes a row, and 32 rows make 128 bytes.
    BYTE andMask[32 * 4];
    BYTE xorMask[32 * 4] = {};
    // Ones in the AND mask with zeros in the XOR mask leave the screen pixels as they are.
    memset(andMask, 0xFF, sizeof(andMask));
    return ::CreateCursor(::GetModuleHandleW(nullptr), 0, 0, 32, 32, andMask, xorMask);
}

}  // namespace

TEST(PlannerDropSource, CursorsOnlyForAPlainMoveOrCopy)
{
    CZaraPlannerDropSource source;
    for (DROPEFFECT effect : {DROPEFFECT_NONE, DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE})
        EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(effect));

    source.m_hcurMove = MakeCursor();
    ASSERT_NE(nullptr, source.m_hcurMove);
    // The scroll bit makes the effect differ from a plain move, so the cursor set above is not
    // used.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_MOVE | DROPEFFECT_SCROLL));
    // Only the move cursor is set so far, so a copy falls back to the default one.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_COPY));
    EXPECT_EQ(S_OK, source.GiveFeedback(DROPEFFECT_MOVE));
    EXPECT_EQ(source.m_hcurMove, ::GetCursor());

    source.m_hcurCopy = MakeCursor();
    EXPECT_EQ(S_OK, source.GiveFeedback(DROPEFFECT_COPY));
    EXPECT_EQ(source.m_hcurCopy, ::GetCursor());
    ::SetCursor(nullptr);
}

TEST(PlannerDropSource, RecordsTheDragAndResets)
{
    CZaraPlannerDropSource source;
    // An empty start rectangle begins the drag at once.
    EXPECT_TRUE(source.OnBeginDrag(nullptr));
    EXPECT_TRUE(source.m_bDragBegan);
    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, 0));
    EXPECT_TRUE(source.m_bEscapePressed);
    // The button is still held, so the drag goes on, and the call overwrites the Escape flag of
    // the call before.
    EXPECT_NE(DRAGDROP_S_CANCEL, source.QueryContinueDrag(FALSE, source.m_dwButtonDrop));
    EXPECT_FALSE(source.m_bEscapePressed);
    // Sets the flag again, so that Reset has something to clear.
    source.QueryContinueDrag(TRUE, 0);

    source.m_hcurMove = MakeCursor();
    source.m_hcurCopy = MakeCursor();
    // Reset nulls the member, so the handle is kept here for the last check.
    const HCURSOR hMove = source.m_hcurMove;
    source.Reset();
    EXPECT_FALSE(source.m_bDragBegan);
    EXPECT_FALSE(source.m_bEscapePressed);
    EXPECT_EQ(nullptr, source.m_hcurMove);
    EXPECT_EQ(nullptr, source.m_hcurCopy);
    // The cursor was destroyed with the reset.
    EXPECT_FALSE(::DestroyCursor(hMove));
}
