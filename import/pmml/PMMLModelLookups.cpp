/*
 * Resolves the names in a task model to metabase objects: attributes through the metabase-wide
 * list narrowed to the task's data table, categories by a linear scan of the attribute's own list.
 */
#include "import/pmml/PMMLModelLookups.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategory.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"

#include <string>

COVAttribute* FindTaskAttribute(const COVTask& task, std::string_view strName) {
    return g_OVMetabase.GetAttributes().FindAttribute(std::string(strName), task.GetDataTable());
}

COVCategory* FindAttributeCategory(const COVAttribute& attribute, std::string_view strName) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    // Where names differ only in case, the one earliest in the array's order wins.
    for (int i = 0; i < categories.GetSize(); ++i)
        if (CompareNoCase(categories.GetAt(i)->GetName(), strName) == 0)
            return categories.GetAt(i);
    return nullptr;
}
