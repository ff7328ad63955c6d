// Built-in rows of the kinds and value types of the data description: data tables, data columns, categories,
// intervals, values, dates, Boolean categories, aggregations and geographic columns.

#include "persist/codes/CodeRows.h"

namespace {

// Ordinal and Cardinal share position number 20, so that number is no unique key and does not by
// itself settle which of the two comes first. Not set has an ID of its own, 1, and a high number
// that puts it last.
constexpr CodeRowDef kDataCharacterTypeRows[] = {
    {1, "NotSet", "Not set", "-", 999, "Unknown character of values"},
    {2, "Nominal", "Nominal", "N", 10, "Nominal values"},
    {3, "Ordinal", "Ordinal", "O", 20, "Ordinal values with an order defined"},
    {4, "Cardinal", "Cardinal", "C", 20, "Cardinal values with a distance defined"},
};

// The IDs are used again in kBracketTexts, which gives the signs for each kind of border; a new
// kind here needs a pair of signs there.
constexpr CodeRowDef kBracketTypeRows[] = {
    {1, "Sharp", "Sharp", "sharp", 10, "Include border value"},
    {2, "Round", "No sharp", "no-sharp", 20, "Don't include border value"},
};

// The sign is part of the kind, so an interval without a lower limit and one without an upper
// limit can be told apart without any number.
constexpr CodeRowDef kInfinityTypeRows[] = {
    {1, "Finite", "Finite value", "fin", 10, "Finite value (not infinity)"},
    {2, "PlusInfinity", "Plus infinity", "+inf", 20, "Plus infinity value"},
    {3, "MinusInfinity", "Minus infinity", "-inf", 30, "Minus infinity value"},
};

// IDs 1, 2 and 5 are repeated in kCardinalValueSubTypeIDs, so the two lists have to change
// together. The short texts are not C++ types: "float" stands for double precision. The range
// given for integers fits a signed 32-bit number, so a value such as 3000000000 is outside it.
constexpr CodeRowDef kValueSubTypeRows[] = {
    {1, "Integer", "Integer number", "long", 10, "Integer number between -2E09 and 2E09"},
    {2, "Float", "Decimal number", "float", 20, "Floating-point number with double precision"},
    {3, "String", "Text", "text", 30, "String of characters"},
    {4, "Boolean", "Boolean", "bool", 40, "Boolean value of TRUE/FALSE"},
    {5, "DateTime", "Date/Time", "date", 50, "Value with date, time or both"},
};

// A plain interval takes its borders from rows 1 and 2, a fuzzy one from the other four, which run
// from left to right. With 10, 20, 30 and 40 for rows 3 to 6, the left border is the zone from 10
// to 20, the right border the zone from 30 to 40, and the values between 20 and 30 lie fully
// inside.
constexpr CodeRowDef kIntervalValueTypeRows[] = {
    {1, "From", "From", "FROM", 10, "Left border value"},
    {2, "To", "To", "TO", 20, "Right border value"},
    {3, "FuzzyFromMin", "Fuzzy from (min)", "FROMMin", 30, "First left fuzzy border value"},
    {4, "FuzzyFromMax", "Fuzzy from (max)", "FROMMax", 40, "Second left fuzzy border value"},
    {5, "FuzzyToMin", "Fuzzy to (min)", "TOMin", 50, "First right fuzzy border value"},
    {6, "FuzzyToMax", "Fuzzy to (max)", "TOMax", 60, "Second right fuzzy border value"},
};

constexpr CodeRowDef kCategorySubTypeRows[] = {
    {1, "Enumeration", "Enumeration", "enum", 10, "Enumeration of values"},
    {2, "Interval", "Interval", "int", 20, "Interval of values"},
    {3, "FuzzyInterval", "Fuzzy interval", "fuzzy", 30, "Fuzzy intervals"},
};

// A new metabase receives the rows in this order: 7 and 8 come before 3 to 6.
constexpr CodeRowDef kAttributeSubTypeRows[] = {
    {1, "Ordinary", "Ordinary DB field", "DB", 10, "Ordinary database column"},
    {2, "Derived", "Derived", "Expr.", 20, "Derived column by expression"},
    {7, "SQLQuery", "SQL-query", "SQLQuery", 25, "Column computed as an SQL query"},
    {8, "Geo", "Geo", "Geo", 27,
     "Column computed as a geographical relation of a point to a set of points or polygons"},
    {3, "MCField", "Multi-column field", "MC Field", 40, "One field of a multi-column"},
    {4, "DatePart", "Date-time partial value", "D/T Part", 30,
     "A single partial value derived from the DateTime column"},
    {5, "Hypothesis", "Task-results derived value", "Hypo", 40, "Derived column based on results of a hypothesis"},
    {6, "PCA", "Task-results derived value", "PCA", 50, "One component of a Principal component analysis"},
};

constexpr CodeRowDef kMatrixSubTypeRows[] = {
    {1, "Table", "Stored table", "Table", 10, "Data statically stored in database table"},
    {2, "View", "Dynamic view", "View", 20, "Dynamically created view from (multiple) database tables"},
};

// Rows 2 to 11 follow from the date or time alone; DayOfRange and MonthOfRange also depend on the
// other dates in the column, so a new earliest date can shift the indexes of existing rows. Month
// is the same for March 2020 and March 2021, while MonthOfRange sets them 12 apart. The case of
// the short texts counts: "M" is the month, "min" the minutes.
constexpr CodeRowDef kDatePartSubTypeRows[] = {
    {1, "NotSet", "Not set", "-", 999, "Not applicable to this attribute"},
    {2, "Year", "Year", "Y", 10, "Year-value of the date"},
    {3, "Month", "Month", "M", 20, "Month-value of the date"},
    {4, "Day", "Day", "D", 30, "Day-value from of the date"},
    {5, "Hour", "Hour", "h", 40, "Hour-value of the time"},
    {6, "Min", "Min", "min", 50, "Minutes-value of the time"},
    {7, "Sec", "Sec", "sec", 60, "Seconds-value of the time"},
    {8, "DayOfWeek", "DayOfWeek", "DoW", 70, "Day of the week of the date"},
    {9, "DayOfYear", "DayOfYear", "DoY", 80, "Day of the year of the date"},
    {10, "WeekOfYear", "WeekOfYear", "WoY", 90, "Week of the year of the date"},
    {11, "Quarter", "Quarter", "Q", 100, "Quarter of the year of the date"},
    {12, "DayOfRange", "DayOfRange", "DoR", 110,
     "Day index within the min-max range of dates in the corresponding column"},
    {13, "MonthOfRange", "MonthOfRange", "MoR", 120,
     "Month index within the min-max range of dates in the corresponding column"},
};

// This marks a category and is not the Boolean value type. The coefficient kinds BooleanTrue,
// BooleanFalse and BooleanBoth pick categories by such marks. Unlike in the other lists of this
// file with a "NotSet" row, that row has the lowest position number here.
constexpr CodeRowDef kBoolTypeRows[] = {
    {1, "NotSet", "No boolean", "-", 10, "Not boolean category"},
    {2, "True", "True", "T", 20, "Category representing 'TRUE' values"},
    {3, "False", "False", "F", 30, "Category representing 'FALSE' values"},
};

// Except for COUNT, the functions work on the indexes of categories, not on their values. A group
// with indexes 1, 2, 2 and 5 gives COUNT 4, SUM 10, MIN 1, MAX 5 and AVG 2.5. Reordering the
// categories therefore changes the results, and SUM and AVG treat neighbouring categories as
// equally far apart.
constexpr CodeRowDef kAggregateTypeRows[] = {
    {1, "COUNT", "Count(*)", "COUNT", 10, "Number of rows in group."},
    {2, "SUM", "Sum", "SUM", 20, "Sum of values in group. Each category is represented by its index."},
    {3, "MIN", "Minimum", "MIN", 30, "Minimum value in group. Each category is represented by its index."},
    {4, "MAX", "Maximum", "MAX", 40, "Maximum value in group. Each category is represented by its index."},
    {5, "AVG", "Average", "AVG", 50, "Average value in group. Each category is represented by its index."},
};

// Euclidean leaves the distance in the units of the coordinates, while Cylindrical and Haversine
// give kilometres, so a distance threshold does not carry over from one to the other. A degree of
// longitude is about 111 km at the equator but about 56 km at 60 degrees of latitude; a flat
// projection distorts more towards the poles and over long spans, hence the limits in the text of
// row 3.
constexpr CodeRowDef kGeoDistanceTypeRows[] = {
    {1, "NotSet", "Not set", "-", 8999, "Not applicable to this attribute"},
    {2, "Euclidean", "Euclidean", "Eucl", 10, "Euclidean distance of cartesian planar coordinates."},
    {3, "Cylindrical", "Cylindrical", "Cyl", 20,
     "Euclidean distance on cylindrical projection of geographical coordinates (WGS84) and transformed into "
     "kilometers. Applicable for points up to 500 km apart and within latitudes of 70N and 70S."},
    {4, "Haversine", "Haversine", "Haver", 30,
     "Haversine formula for computing distances on the sphere for geographical coordinates (WGS84) and transformed "
     "into kilometers. The better precison for large distances on the Earth, but slowest."},
};

// PointName and PointDistance describe the same closest point, and PointCount alone needs a
// threshold. With points 2, 5 and 9 km away and a threshold of 6 km, PointDistance is 2 and
// PointCount is 2.
constexpr CodeRowDef kGeoColumnSubTypeRows[] = {
    {1, "NotSet", "Not set", "-", 8999, "Not applicable to this attribute"},
    {2, "InPolygonName", "In-Polygon name", "In", 10, "Name of the polygon the coordinates are within"},
    {3, "PointName", "Closest-Point name", "CPN", 20, "Name of the closest point to the coordinates"},
    {4, "PointDistance", "Closest-Point distance", "CPD", 30,
     "Distance [km] from the coordinates to the the closest point"},
    {5, "PointCount", "Point-number", "PC", 40,
     "Number of points within a distance [km] from the coordinates (distance given by a threshold value)"},
};

// Joined to the bracket types by ID, with the left sign before the right one. A sharp left border
// and a round right border give <10;20), which contains 10 but not 20.
constexpr BracketTextsDef kBracketTexts[] = {
    {1, "<", ">"},
    {2, "(", ")"},
};

// Text and Boolean (3 and 4) keep whatever flag the database holds.
constexpr std::int32_t kCardinalValueSubTypeIDs[] = {1, 2, 5};

} // namespace

namespace CodeRows {

constinit const std::span<const CodeRowDef> tsDataCharacterType = kDataCharacterTypeRows;
constinit const std::span<const CodeRowDef> tsBracketType = kBracketTypeRows;
constinit const std::span<const CodeRowDef> tsInfinityType = kInfinityTypeRows;
constinit const std::span<const CodeRowDef> tsValueSubType = kValueSubTypeRows;
constinit const std::span<const CodeRowDef> tsIntervalValueType = kIntervalValueTypeRows;
constinit const std::span<const CodeRowDef> tsCategorySubType = kCategorySubTypeRows;
// Position numbers do not follow the order of the rows here: DatePart has 30 but stands after
// MCField with 40, and MCField and Hypothesis share 40.
constinit const std::span<const CodeRowDef> tsAttributeSubType = kAttributeSubTypeRows;
constinit const std::span<const CodeRowDef> tsMatrixSubType = kMatrixSubTypeRows;
constinit const std::span<const CodeRowDef> tsDatePartSubType = kDatePartSubTypeRows;
constinit const std::span<const CodeRowDef> tsBoolType = kBoolTypeRows;
constinit const std::span<const CodeRowDef> tsAggregateType = kAggregateTypeRows;
constinit const std::span<const CodeRowDef> tsGeoDistanceType = kGeoDistanceTypeRows;
constinit const std::span<const CodeRowDef> tsGeoColumnSubType = kGeoColumnSubTypeRows;
// This span and the next are no code tables of their own: they add to rows of tsBracketType and
// tsValueSubType, and their IDs must exist there.
constinit const std::span<const BracketTextsDef> BracketTexts = kBracketTexts;
// Lists the value types for which a distance between two values makes sense: whole numbers,
// decimal numbers and dates.
constinit const std::span<const std::int32_t> CardinalValueSubTypeIDs = kCardinalValueSubTypeIDs;

} // namespace CodeRows
