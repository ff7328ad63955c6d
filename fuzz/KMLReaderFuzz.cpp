// Feeds arbitrary bytes to the map-file reader as the lines of a KML document, for points and for polygons, and
// asks every object read whether it holds a point: a file may be refused, but never crash, hang, leak or read
// out of bounds.

#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzInputLines.h"
#include "model/OVGeoVecLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return QuietFuzzing();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CExtStringArray lines = FuzzInputLines(data, size);
    for (const bool bPolygons : {false, true}) {
        COVGeoVecLineArray objects;
        std::string error;
        objects.ParseKML(lines, !bPolygons, bPolygons, error);
        for (int i = 0; i < objects.GetSize(); ++i) {
            (void)objects[i]->ContainsPoint({14.4, 50.1});
        }
    }
    return 0;
}
