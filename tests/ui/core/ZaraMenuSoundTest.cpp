/*
 * Follows the menu sound worker from its first sound to its end, with RecordSound as the player.
 * The player runs on the worker's thread, so g_played is read and written under g_mutex and the
 * test waits for sounds to arrive. The steps depend on each other, as the counts keep growing.
 */
#include "ZaraMenuSound.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

struct Played {
    std::wstring sound;
    DWORD dwFlags;
    DWORD dwThread;
};

std::mutex g_mutex;
std::vector<Played> g_played;

BOOL WINAPI RecordSound(LPCWSTR pszSound, HMODULE, DWORD fdwSound)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_played.push_back({pszSound ? pszSound : L"", fdwSound, ::GetCurrentThreadId()});
    return TRUE;
}

size_t PlayedCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_played.size();
}

// Polls up to 400 times 5 ms, about two seconds, and returns as soon as n sounds are there.
bool WaitForPlayed(size_t n)
{
    for (int i = 0; i < 400 && PlayedCount() < n; i++)
        ::Sleep(5);
    return PlayedCount() >= n;
}

}  // namespace

// One process, one worker: the whole life of the thread in one test.
TEST(MenuSound, PlaysOnItsOwnThreadAndEndsOnRequest)
{
    zara::SetMenuSoundPlayer(RecordSound);
    zara::StartMenuSound(zara::MenuSoundStop);  // nothing to stop yet
    EXPECT_EQ(0u, PlayedCount());

    zara::StartMenuSound(zara::MenuSoundCommand);
    ASSERT_TRUE(WaitForPlayed(1));
    // Asked for only after the first sound has arrived, which fixes the order of the two records.
    zara::StartMenuSound(zara::MenuSoundPopup);
    ASSERT_TRUE(WaitForPlayed(2));
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        EXPECT_EQ(L"MenuCommand", g_played[0].sound);
        EXPECT_EQ((DWORD)(SND_ALIAS | SND_NODEFAULT | SND_NOWAIT), g_played[0].dwFlags);
        // 0x10000 for the alias, 0x2000 for no wait and 0x2 for no default.
        EXPECT_EQ(0x12002u, g_played[0].dwFlags);
        EXPECT_EQ(L"MenuPopup", g_played[1].sound);
        EXPECT_NE(::GetCurrentThreadId(), g_played[0].dwThread);
    }

    // What the process does at exit: the worker purges and ends.
    EXPECT_TRUE(zara::EndMenuSoundThread());
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        ASSERT_EQ(3u, g_played.size());
        // RecordSound stores a null name as an empty string.
        EXPECT_EQ(L"", g_played[2].sound);
        EXPECT_EQ((DWORD)SND_PURGE, g_played[2].dwFlags);
    }
    zara::StartMenuSound(zara::MenuSoundCommand);
    ::Sleep(50);
    EXPECT_EQ(3u, PlayedCount()) << "no sound after the worker ended";
    // Ending again succeeds with the worker already gone.
    EXPECT_TRUE(zara::EndMenuSoundThread());
    zara::SetMenuSoundPlayer(nullptr);
}
