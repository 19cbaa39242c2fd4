#pragma once

class TKohlaDocument2016;

// The section sums that VetaC caches and the eight control totals computed
// from them and from the one-line sections A5 and B3.
class TKohlaSums
{
public:
    static constexpr int AllSections = -2;

    explicit TKohlaSums(TKohlaDocument2016& document) : FDocument(document) {}

    // Computes the cached sums of the section given (a TKohlaSection, or
    // AllSections; any other value: none) and every missing one, then the
    // totals.
    void Recompute(int section);

private:
    void RecomputeSums(int section);
    void RecomputeTotals();

    TKohlaDocument2016& FDocument;
};
