#pragma once
// Makes one damaged input from the valid ones: a few stacked mutations of
// bits, bytes, numbers at the edges, lengths and chunks, the target's
// tokens, and the target's own structure-aware mutation.

#include "FuzzTarget.h"

namespace fuzz {

class Mutator {
public:
    Mutator(const Target& target, const std::vector<Bytes>& seeds);
    // The input made from this seed alone.
    Bytes Make(unsigned long long inputSeed) const;

private:
    void MutateOnce(Rng& rng, Bytes& bytes) const;
    void Truncate(Rng& rng, Bytes& bytes) const;
    void MoveChunk(Rng& rng, Bytes& bytes) const;
    void SetNumber(Rng& rng, Bytes& bytes) const;
    void InsertToken(Rng& rng, Bytes& bytes) const;
    void ShapeElement(Rng& rng, Bytes& bytes) const;

    const Target& m_target;
    const std::vector<Bytes>& m_seeds;
    bool m_bText;
};

}  // namespace fuzz
