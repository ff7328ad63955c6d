#pragma once

// What a task allows in one cedent, in the generation's own terms: the partial cedents with their literals, each
// literal an attribute of the generation with the shape of its coefficients. The program fills these from the
// task's settings; the generation reads nothing else.

#include "pooler/Coefficients.h"

#include <vector>

class CKartaVlastnostiBit;

// One attribute of the data table: a card per category, in the attribute's order, and the card of its rows with a
// missing value (those of its X-category; none without one).
struct GenerationAttribute {
    std::vector<const CKartaVlastnostiBit*> categoryCards;
    const CKartaVlastnostiBit* pMissingCard = nullptr;
};

// The stored codes of the gace kinds.
enum class GaceKind { Positive = 1, Negative = 2, Both = 3 };

struct LiteralPlan {
    // Index into the generation's attributes.
    int nAttribute = 0;
    CoefficientShape shape;
    GaceKind gace = GaceKind::Positive;
    // A basic literal is in every cedent; a remaining one may be left out.
    bool bBasic = true;
    // Literals of one class of equivalence (non-zero) never meet in a cedent.
    long nEquivalenceClass = 0;
    // The caller's key of the literal's settings, handed back with each hypothesis.
    long nSettingsID = 0;
};

struct PartialCedentPlan {
    std::vector<LiteralPlan> literals;
    int nMinLen = 0;
    int nMaxLen = 0;
    bool bDisjunction = false;
};

struct CedentPlan {
    std::vector<PartialCedentPlan> partials;
    int nMinLen = 0;
    int nMaxLen = 0;
};
