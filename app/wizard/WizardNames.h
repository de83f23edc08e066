#pragma once
// The program's names in the registry, in message boxes and on the title bar.
// They look alike on purpose and are easily mixed up: keep them here only.

namespace wizard {

// Display name: message-box caption, profile name, frame title.
constexpr const wchar_t kDisplayName[] = L"Kavrel Tolvane Full Version";
// Registry key below Software.
constexpr const wchar_t kRegistryKey[] = L"Kavrel Tolvaner Full";
// The UI library's state, below the profile key.
constexpr const wchar_t kRegistryBase[] = L"DunrakeSettingsFull";
// The application title string (57344).
constexpr const wchar_t kAppTitle[] = L"Tolvane";

// The product's web page (Home Page); a reserved example domain.
constexpr const wchar_t kHomePage[] = L"https://www.example.com/ardmoor";

// Named mutex that keeps a second copy from running.
constexpr const wchar_t kSingleInstanceMutex[] = L"KAVREL-TOLVANER-83C3-4f8C-17C3-ABCFF4A4E302";

}  // namespace wizard
