#include "base/Numbers.h"

#include <cmath>

bool IsNaNDouble(double x) { return std::isnan(x); }
