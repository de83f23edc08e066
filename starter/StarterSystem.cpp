/*
 * Holds the registry functions and the launcher in two globals that start as the system's own.
 * Each setter returns what it replaced, so a caller can put it back afterwards.
 */
#include "StarterSystem.h"

#include <shellapi.h>

namespace ardstart {

namespace {

const RegistryReader kSystemReader = {&::RegOpenKeyExW, &::RegQueryValueExW, &::RegCloseKey};

// The start-up program runs on one thread: plain values suffice.
RegistryReader g_reader = kSystemReader;
PFN_LAUNCH g_pfnLaunch = &::ShellExecuteW;

}  // namespace

const RegistryReader& GetRegistryReader() { return g_reader; }

RegistryReader SetRegistryReader(const RegistryReader* pReader)
{
    // Copied before the assignment, which also changes what references from GetRegistryReader see.
    const RegistryReader previous = g_reader;
    g_reader = pReader ? *pReader : kSystemReader;
    return previous;
}

PFN_LAUNCH GetLauncher() { return g_pfnLaunch; }

PFN_LAUNCH SetLauncher(PFN_LAUNCH pfnLaunch)
{
    const PFN_LAUNCH previous = g_pfnLaunch;
    g_pfnLaunch = pfnLaunch ? pfnLaunch : &::ShellExecuteW;
    return previous;
}

}  // namespace ardstart
