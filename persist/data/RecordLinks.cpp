/*
 * Gives link passes one shared way to fail: message, then false.
 */
#include "persist/data/RecordLinks.h"

#include "persist/data/RecordMessages.h"

bool ReportMissingReference(const std::string& strMessage) {
    ShowRecordMessage(RecordMessageRule::LoggedAndBoxed, strMessage);
    return false;
}
