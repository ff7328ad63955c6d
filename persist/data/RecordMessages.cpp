/*
 * Routes each message by its rule. Only Boxed tests g_bQuietMode here; the other two leave quiet
 * runs to the functions they call.
 */
#include "persist/data/RecordMessages.h"

#include "base/MessageBoxes.h"
#include "base/QuietMode.h"

void ShowRecordMessage(RecordMessageRule rule, const std::string& strText) {
    switch (rule) {
    case RecordMessageRule::LoggedAndBoxed:
        ReportErrorMessage(strText);
        return;
    case RecordMessageRule::BoxedEvenWhenQuiet:
        ShowErrorMessageEvenWhenQuiet(strText);
        return;
    case RecordMessageRule::Boxed:
        if (!g_bQuietMode) {
            ShowErrorMessage(strText);
        }
        return;
    }
}
