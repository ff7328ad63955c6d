// Feeds arbitrary bytes to the XML reader as the lines of a document and walks whatever tree it
// built with every lookup: a parse may fail, but never crash, hang, leak or read out of bounds.

#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzInputLines.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Walk(const CXMLUzel& uzel) {
    const std::string name = uzel.GetName();
    (void)uzel.GetText();
    const CSortXMLAtributNameArray& atributes = uzel.GetAtributes();
    for (int i = 0; i < atributes.GetSize(); ++i) {
        const CXMLAtribut& atribut = *atributes.GetAtribut(i);
        (void)uzel.GetAtributValue(atribut.GetName());
        if (const CXMLUzel* pParent = uzel.GetParent())
            (void)pParent->GetChildTextByAtribut(name, atribut.GetName(), atribut.GetValue());
    }
    const CSortXMLUzelNameArray& children = uzel.GetChildren();
    for (int i = 0; i < children.GetSize(); ++i) {
        const CXMLUzel& child = *children.GetUzel(i);
        (void)uzel.GetChildText(child.GetName());
        CSortXMLUzelNameArray selected;
        selected.SelectByName(children, child.GetName());
        (void)children.FindByPath(child.GetName() + "/" + name + "/");
        Walk(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return QuietFuzzing();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CExtStringArray lines = FuzzInputLines(data, size);
    CXMLSimpleParser parser;
    parser.CreateRootUzel();
    parser.ParseLines(lines);
    Walk(*parser.GetRoot());
    (void)parser.FindUzel("kml/Document");
    return 0;
}
