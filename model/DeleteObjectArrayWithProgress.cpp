/*
 * Deletes the model objects of an array from last to first, working on a copy of the pointers and
 * checking for a cancel between elements.
 */
#include "model/DeleteObjectArrayWithProgress.h"

#include "base/ExtObArray.h"
#include "model/DBWrap.h"
#include "model/OVProgress.h"

#include <vector>

bool DeleteObjectArrayWithProgress(CExtObArray& array, bool bShow, const std::string& strText) {
    // Emptied first, as DeleteObjectArray does: a Delete may take its object out of the very array walked here.
    std::vector<CDBWrap*> objects;
    for (int i = 0; i < array.GetSize(); ++i) {
        objects.push_back(static_cast<CDBWrap*>(array.GetAt(i)));
    }
    array.RemoveAll();
    COVProgress progress(strText, static_cast<int>(objects.size()), COVProgress::kNever,
                         bShow ? 0 : COVProgress::kNever);
    bool bAllDeleted = true;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (progress.IsCancelled()) {
            return false;
        }
        // Delete removes the row and the record, then the object itself is freed. After a failure
        // it is registered again, so it must stay alive, and the loop goes on with the rest.
        if ((*it)->Delete()) {
            delete *it;
        } else {
            bAllDeleted = false;
        }
        progress.Step();
    }
    return bAllDeleted;
}
