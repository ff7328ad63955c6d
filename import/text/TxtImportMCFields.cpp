/*
 * Turns the columns of a text import that have members into field descriptions, each carrying the
 * column's name and the name and kind of its members.
 */
#include "import/text/TxtImportMCFields.h"

#include "import/text/TxtImport.h"

SMCFieldsDescription DescribeMCFields(const CTxtImport& description) {
    SMCFieldsDescription fields;
    fields.cDelimiter = description.GetColumnSeparator();
    const CTxtImportColumnArray& columns = description.GetColumns();
    for (int c = 0; c < columns.GetSize(); ++c) {
        const CTxtImportColumnArray& members = columns.GetColumn(c)->GetMembers();
        if (members.GetSize() == 0) {
            continue;
        }
        // Appended only once the column is known to have members, so a plain column leaves no
        // empty entry behind.
        SMCFieldsDescription::SField& field = fields.fields.emplace_back();
        field.strName = columns.GetColumn(c)->GetName();
        for (int m = 0; m < members.GetSize(); ++m) {
            field.items.push_back({members.GetColumn(m)->GetName(), members.GetColumn(m)->GetKind()});
        }
    }
    return fields;
}
