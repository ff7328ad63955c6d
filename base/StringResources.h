#pragma once

#include <string>

// The program's numbered texts, shown by the message-box functions that take a text number.
// An unknown number gives an empty text.
std::string LoadStringResource(int id);
