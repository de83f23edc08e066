#pragma once
// One reader of outside input as the mutation run drives it: the valid
// inputs it starts from, the call that feeds it one input, and optional
// mutations that know the input's structure.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<BYTE>;

// A small, fast generator whose whole state is one number: an input is
// made again from its own seed alone.
class Rng {
public:
    explicit Rng(unsigned long long seed) : m_state(seed) {}
    unsigned long long Next()
    {
        unsigned long long z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; 0 for n == 0.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    bool OneIn(unsigned n) { return Below(n) == 0; }

private:
    unsigned long long m_state;
};

enum class Outcome { Refused, Accepted };

struct Target {
    std::string name;
    // Valid inputs, made by the writers of the same format.
    std::function<std::vector<Bytes>()> seeds;
    // Feeds one input to the reader. A fault inside is the run's to find:
    // the function catches only what the reader's real caller catches.
    std::function<Outcome(const Bytes&)> run;
    // Optional: a mutation that knows the format (fix-ups included).
    std::function<void(Rng&, Bytes&)> shape;
    // Tokens worth inserting (tag names, keywords, numbers at the edges).
    std::vector<std::string> dictionary;
    // Once before the first input and after the last (windows, files).
    std::function<void()> setUp;
    std::function<void()> tearDown;
    // Optional: after each input, the target's own check of what it keeps
    // between inputs (bFailed: the input failed already); empty when sound.
    std::function<std::string(bool bFailed)> check;
    // A target whose input costs about this many ordinary ones takes
    // --count divided by it (at least one), so a short run stays short.
    unsigned cost = 1;
    // Optional: true when two valid inputs hand the reader the same data
    // (each sets one stored value of the same reader back to what was
    // saved); the start feeds the first of such a set only, where each of
    // them would repeat the same load and uses.
    std::function<bool(const Bytes&, const Bytes&)> sameData;
};

// --fresh-frames: targets that reuse their windows across inputs make
// them anew for each input instead.
extern bool g_bFreshFrames;

// Every target, in the order of the readers' families.
std::vector<Target> AllTargets();

// Families, each in its own file.
void AddNotesTargets(std::vector<Target>& targets);
void AddArchiveTargets(std::vector<Target>& targets);
void AddRegistryTargets(std::vector<Target>& targets);
void AddTagTargets(std::vector<Target>& targets);
void AddImageTargets(std::vector<Target>& targets);
void AddClipboardTargets(std::vector<Target>& targets);
void AddStyleTargets(std::vector<Target>& targets);
void AddLayoutTargets(std::vector<Target>& targets);
void AddMdiTargets(std::vector<Target>& targets);
void AddDialogTargets(std::vector<Target>& targets);
void AddVisualStateTargets(std::vector<Target>& targets);

// Helpers the families share.
// Texts as inputs, without their terminating NULs.
template <size_t N> std::vector<Bytes> TextInputs(const char* const (&texts)[N])
{
    std::vector<Bytes> inputs;
    for (const char* text : texts)
        inputs.emplace_back(text, text + std::char_traits<char>::length(text));
    return inputs;
}
// A file's bytes (none when it cannot be read).
Bytes ReadBytes(const std::wstring& path);
Bytes Utf8(const std::wstring& text);
std::wstring Wide(const Bytes& bytes);
// The 32-bit little-endian number at offset (the caller checks the bounds).
inline DWORD Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<DWORD>(b[at + 3]) << 24);
}
inline void Put32(Bytes& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
// Archives: an object's tag (a new class or a class index) replaced by a
// reference back to an object read before, as a writer puts one when an
// object is listed twice.
void ShapeArchive(Rng& rng, Bytes& bytes);

// A number at the edges: 0, 1, -1, the signed limits, huge, or the given
// value moved by one.
DWORD EdgeValue(Rng& rng, DWORD current);

}  // namespace fuzz
