#pragma once

// The segments in which a list-box text is written with highlights, as the core builds them: each segment
// carries the object it stands for, its text, a position, a flag and five display values that the list box
// reads as it draws (the second is the font weight, the fourth the colour; 0xFFFF: the default).

#include <array>
#include <string>
#include <vector>

struct SHiliteSegment {
    const void* pObject = nullptr;
    std::string text;
    int position = 0;
    int flag = 1;
    std::array<int, 5> display{};
};

// The segments in order, and the position and display values that the next segments take.
class CHiliteSegmentArray : public std::vector<SHiliteSegment> {
public:
    // A segment of plain symbols: the current display values, position 0.
    void AddSymbol(const void* pObject, std::string text);
    // A segment of a name: the current position and display values, in bold (128) and the default colour.
    void AddName(const void* pObject, std::string text);

    int m_nPosition = 0;
    std::array<int, 5> m_display{};
};
