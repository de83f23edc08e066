#pragma once
// Tells code that called out whether its object outlived the call.
//
// A handler that hands control to code it does not own (an element's
// handler, a command sent to the frame, a notice to the owner, an
// application's virtual, a modal loop) may find its own object destroyed
// when the call returns: a command that closes the frame, the popup or the
// owner takes the object with it. The object keeps a lifeline as a member;
// the handler takes a CZaraAliveCheck on it (or on its window) before the
// call and reads nothing of the object afterwards unless IsAlive() says so.
// A handler that finds its object gone returns an answer its own callers
// read as "gone" too (FALSE, or the window's own check on their side), so
// that no caller up the chain reads the freed object either.

class CZaraAliveCheck;

class CZaraLifeline {
public:
    CZaraLifeline() = default;
    // Every check still watching learns the object is gone.
    ~CZaraLifeline();
    // A copied or assigned object is another object: its checks stay its own.
    CZaraLifeline(const CZaraLifeline&) {}
    CZaraLifeline& operator=(const CZaraLifeline&) { return *this; }

private:
    friend class CZaraAliveCheck;
    CZaraAliveCheck* m_pFirst = nullptr;
};
