#pragma once

#include <optional>
#include <string>
#include <string_view>

// The marked comments of a script class's source file, the one description of its functions' parameters: a line
// with "@@luafnc: name" names the function that the lines after it describe, and "@@luaparam", "@@luaname" and
// "@@luaret" lines each describe one positional parameter, named parameter or returned value of it, in fields
// separated by semicolons (name;type;description;default). The documentation pages are written from them, and the
// build turns the named parameters into the table from which the readers of named arguments learn which keys a
// script may leave out. This file needs nothing but the standard library, so that the build's generator links it.
class CSourceMarkReader {
public:
    enum Kind { Positional = 1, Named = 2, Returned = 3 };

    struct SMark {
        Kind kind;
        std::string method; // the function named by the last "@@luafnc" line above; empty before the first
        std::string text;   // after the first colon that follows the marker, trimmed; empty without a colon
    };

    // Reads the file's next line: the mark it holds, if any. A line that names a function holds none.
    std::optional<SMark> ReadLine(std::string_view line);

private:
    std::string m_strMethod;
};

// The field of a mark's text (0 name, 1 type, 2 description, 3 default), as it stands; empty when missing. A named
// parameter with a default is one that a script may leave out.
std::string SourceMarkField(std::string_view text, int index);

// The order of class and function names, without regard to (ASCII) case, in which pages and readers look marks up.
int CompareMarkNames(std::string_view a, std::string_view b);
