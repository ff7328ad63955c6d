/*
 * Packs each rule into a fixed-size record plus a stretch of shared words, and unpacks it on
 * request. AddCedent and ReadCedent must agree word for word, as nothing but the counts marks
 * where a literal or cedent ends.
 */
#include "pooler/FTHypotheses.h"

#include <stdexcept>
#include <tuple>

void FTHypotheses::Add(const FTHypothesis& found) {
    Rule& rule = m_rules.emplace_back();
    // Cell 2 is (1, 0): the cells are kept row by row, the order operator[] passes them back in.
    for (int nCell = 0; nCell < 4; ++nCell) {
        rule.cells[nCell] = static_cast<std::int32_t>(found.table.GetCell(nCell / 2, nCell % 2));
    }
    // Taken before the cedents are appended, so it points at the antecedent's literal count.
    rule.nWords = m_words.size();
    AddCedent(found.antecedent);
    AddCedent(found.succedent);
    AddCedent(found.condition);
}

void FTHypotheses::AddCedent(const std::vector<HypothesisLiteral>& literals) {
    m_words.push_back(static_cast<std::int32_t>(literals.size()));
    for (const HypothesisLiteral& literal : literals) {
        const std::pair<long, int> kind(literal.nSettingsID, literal.nAttribute);
        // A new kind's index is the list's size before the push below, which keeps map and list in
        // step.
        const auto [at, bNew] = m_kindIndex.try_emplace(kind, static_cast<std::int32_t>(m_literalKinds.size()));
        if (bNew) {
            m_literalKinds.push_back(kind);
        }
        // The negation is the lowest bit of the kind's word.
        m_words.push_back(at->second * 2 + (literal.bNegated ? 1 : 0));
        m_words.push_back(static_cast<std::int32_t>(literal.categories.size()));
        m_words.insert(m_words.end(), literal.categories.begin(), literal.categories.end());
    }
}

// Leaves nAt just past the cedent, where the next one starts.
std::vector<HypothesisLiteral> FTHypotheses::ReadCedent(std::uint64_t& nAt) const {
    std::vector<HypothesisLiteral> literals(static_cast<std::size_t>(m_words[nAt++]));
    for (HypothesisLiteral& literal : literals) {
        const std::int32_t nKind = m_words[nAt++];
        std::tie(literal.nSettingsID, literal.nAttribute) = m_literalKinds[nKind / 2];
        literal.bNegated = nKind % 2 != 0;
        literal.categories.resize(static_cast<std::size_t>(m_words[nAt++]));
        for (int& nCategory : literal.categories) {
            nCategory = m_words[nAt++];
        }
    }
    return literals;
}

FTHypothesis FTHypotheses::operator[](std::size_t nRule) const {
    const Rule& rule = m_rules[nRule];
    FTHypothesis found;
    found.table = CFTCetnost(rule.cells[0], rule.cells[1], rule.cells[2], rule.cells[3]);
    std::uint64_t nAt = rule.nWords;
    found.antecedent = ReadCedent(nAt);
    found.succedent = ReadCedent(nAt);
    found.condition = ReadCedent(nAt);
    return found;
}

FTHypothesis FTHypotheses::at(std::size_t nRule) const {
    if (nRule >= m_rules.size()) {
        throw std::out_of_range("FTHypotheses::at");
    }
    return (*this)[nRule];
}

// Needs a flag for every rule. Flags true, false, true move rule 2 to slot 1. Words of dropped
// rules remain, so the kept offsets stay valid.
void FTHypotheses::KeepOnly(const std::vector<bool>& stays) {
    std::size_t nKept = 0;
    for (std::size_t nRule = 0; nRule < m_rules.size(); ++nRule) {
        if (stays[nRule]) {
            m_rules[nKept++] = m_rules[nRule];
        }
    }
    m_rules.resize(nKept);
}

// The literal kinds survive, and later rules reuse their indices.
void FTHypotheses::clear() {
    m_rules.clear();
    m_words.clear();
}
