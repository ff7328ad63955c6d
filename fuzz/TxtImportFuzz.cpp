// Feeds arbitrary bytes to the text import's readers as a text file (and, before a form feed, as its metadata
// file): the sample and the metadata are read, the columns prepared, and every sample line tokenized and
// converted. Nothing may crash, hang, leak or read past a line, and the tokenizer must give every field the
// same text whichever order the fields are asked for in.

#include "fuzz/FuzzFiles.h"
#include "import/text/TxtImport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kDataPath = "txt_import_fuzz.txt";
constexpr const char* kMetadataPath = "txt_import_fuzz.meta";

// The fields read forward, then backward, then fresh must agree, and their count must be what CountFields says.
void CheckTokenizer(CTxtImport& importer, const std::string& line) {
    std::vector<std::string> forward;
    std::string field;
    importer.SetLine(line);
    while (importer.GetField(static_cast<int>(forward.size()), field))
        forward.push_back(field);
    if (static_cast<int>(forward.size()) != importer.CountFields(line))
        __builtin_trap();
    for (int k = static_cast<int>(forward.size()) - 1; k >= 0; --k)
        if (!importer.GetField(k, field) || field != forward[static_cast<std::size_t>(k)])
            __builtin_trap();
    if (importer.GetField(static_cast<int>(forward.size()), field) || !field.empty())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return QuietFuzzing();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the settings; a form feed splits the metadata from the data.
    const std::uint8_t options = data[0];
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view metadata;
    if (const std::size_t feed = input.find('\f'); feed != std::string_view::npos) {
        metadata = input.substr(0, feed);
        input = input.substr(feed + 1);
    }
    WriteFuzzFile(kDataPath, input);

    CTxtImport importer;
    importer.SetSourcePath(kDataPath);
    importer.SetTitleLine((options & 1) != 0);
    importer.SetThousandsSeparator((options & 2) != 0 ? "." : (options & 4) != 0 ? " " : "");
    importer.SetDateMonthFirst((options & 8) != 0);
    importer.SetDateYearFirst((options & 16) != 0);
    if ((options & 32) != 0)
        importer.SetColumnSeparator(static_cast<char>(options >> 6 == 0 ? '\0' : ",;\t"[(options >> 6) - 1]));
    importer.SetSampleSize(50);
    if (!importer.ReadSample())
        return 0;
    if (!metadata.empty()) {
        WriteFuzzFile(kMetadataPath, metadata);
        importer.SetMetadataPath(kMetadataPath);
        if (!importer.ReadMetadata())
            return 0;
    }
    if (!importer.PrepareColumns())
        return 0;
    importer.AutoIDColumn();
    (void)importer.GetIDColumnName();
    (void)importer.CheckNames();

    const CExtStringArray& sample = importer.GetSample();
    std::vector<STxtImportValue> values;
    for (int i = 0; i < sample.GetSize(); ++i) {
        CheckTokenizer(importer, sample[i]);
        if (importer.GetColumns().BuildValues(sample[i], values))
            for (const STxtImportValue& value : values)
                (void)SQLLiteralOf(value, importer);
    }
    return 0;
}
