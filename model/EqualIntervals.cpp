#include "model/EqualIntervals.h"

#include "base/Numbers.h"
#include "model/OVDataColumn.h"
#include "model/OVValue.h"
#include "model/SettingRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A whole number of the bounds or the length, held within the whole numbers that a double holds exactly: the
// arithmetic on the steps cannot overflow then, whatever the column or the caller gives.
long long WholeOf(double dValue) {
    constexpr double kLargest = 9007199254740992.0; // 2^53
    return std::isnan(dValue) ? 0 : static_cast<long long>(std::clamp(dValue, -kLargest, kLargest));
}

std::string BoundText(const std::optional<double>& given, const char* key, const char* columnWord, double dColumn) {
    return given ? std::string("'") + key + "' (" + SettingNumberText(*given) + ")"
                 : std::string("the column's ") + columnWord + " (" + SettingNumberText(dColumn) + ")";
}

std::string RangeRefusal(const SEqualIntervalsRequest& request, const char* how) {
    return "The range from " + BoundText(request.from, "dFrom", "minimum", request.valueMin) + " to " +
           BoundText(request.to, "dTo", "maximum", request.valueMax) + " holds no interval " + how;
}

} // namespace

SEqualIntervalsRequest EqualIntervalsRequest(const COVDataColumn& column, const COVValue* pFrom, const COVValue* pTo,
                                             double dLength, int nCount) {
    SEqualIntervalsRequest request;
    if (pFrom != nullptr) {
        request.from = pFrom->GetDouble();
    }
    if (pTo != nullptr) {
        request.to = pTo->GetDouble();
    }
    request.valueMin = column.GetValueMin();
    request.valueMax = column.GetValueMax();
    request.length = dLength;
    request.count = nCount;
    return request;
}

SWholeIntervals PlanWholeIntervals(const SEqualIntervalsRequest& request) {
    SWholeIntervals plan;
    plan.from = request.from ? WholeOf(std::round(*request.from)) : WholeOf(std::trunc(request.valueMin));
    const long long nTo = WholeOf(std::round(request.to.value_or(request.valueMax)));
    plan.length = WholeOf(std::trunc(request.length));
    if (plan.length == 0 && request.count != 0) {
        // The least length whose count of steps reaches the end.
        plan.length = (nTo - plan.from) / request.count;
        if (plan.length * request.count < nTo - plan.from) {
            ++plan.length;
        }
    }
    if (plan.length > 0 && nTo > plan.from) {
        plan.count = (nTo - plan.from) / plan.length + ((nTo - plan.from) % plan.length != 0 ? 1 : 0);
    }
    return plan;
}

SRealIntervals PlanRealIntervals(const SEqualIntervalsRequest& request) {
    SRealIntervals plan;
    plan.givenFrom = request.from.value_or(request.valueMin);
    plan.givenTo = request.to.value_or(request.valueMax);
    const float f = static_cast<float>(plan.givenFrom);
    const float t = static_cast<float>(plan.givenTo);
    plan.start = std::min(plan.givenFrom, static_cast<double>(f));
    plan.length = request.length;
    plan.byCount = IsEqualDouble(request.length, 0.0) && request.count != 0;
    if (plan.byCount) {
        plan.length = (t - f) / request.count;
        if (plan.length == 0) {
            plan.length = 1;
        }
        // Raised by thousandths until the steps reach the end in single precision; a length so large that a
        // thousandth is lost in its rounding, or would take millions of raises to move a single-precision end,
        // is raised by a share of itself instead, so that the raising ends.
        const double dStep = std::max(0.001, std::ldexp(std::fabs(plan.length), -34));
        while (std::isfinite(plan.length) &&
               CompareDouble(static_cast<float>(request.count * plan.length + f), t) < 0) {
            plan.length += dStep;
        }
    }
    if (plan.length > 0 && std::isfinite(plan.length) && std::isfinite(static_cast<double>(t) - f)) {
        // Counted again in single precision, the steps of a length that is not exact in binary come out a hair
        // above a whole number, and one more interval would lie past the maximum: a count is taken as asked,
        // and a given length steps as far as the range needs, up to that rounding.
        const double dSteps = (static_cast<double>(t) - f) / plan.length;
        const double dGivenSteps = IsEqualDouble(dSteps, std::round(dSteps)) ? std::round(dSteps) : std::ceil(dSteps);
        plan.count = plan.byCount
                         ? request.count
                         : static_cast<int>(std::clamp(dGivenSteps, 0.0, double(std::numeric_limits<int>::max())));
    }
    return plan;
}

std::string EqualIntervalsRefusal(long nSubType, const SEqualIntervalsRequest& request) {
    if (nSubType == COVValue::SubTypeInteger) {
        // A length below one is cut to none, and no count is asked for beside a length.
        if (request.length != 0 && WholeOf(std::trunc(request.length)) == 0) {
            return "The value of 'dLength' must be at least 1 over whole numbers (given " +
                   SettingNumberText(request.length) + ")";
        }
        if (PlanWholeIntervals(request).count == 0) {
            return RangeRefusal(request, "of whole numbers");
        }
    } else if (nSubType == COVValue::SubTypeFloat && PlanRealIntervals(request).count == 0) {
        return RangeRefusal(request, "in single precision");
    }
    return {};
}
