#pragma once

// The delete of a whole array of model objects that may take long enough for the user to watch and stop it.

#include <string>

class CExtObArray;

// As DeleteObjectArray (model/SortDBWrapArray.h), with the wait dialog showing the text, one step per element,
// when bShow is set and progress is shown. Cancel stops the deletes; the array is emptied in any case, and the
// elements not yet deleted stay alive and registered. False when a delete failed or was cancelled.
bool DeleteObjectArrayWithProgress(CExtObArray& array, bool bShow, const std::string& strText);
