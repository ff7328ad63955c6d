#pragma once

// The claim of a pooler on the task it was started for: a row of tpParamsDB named after the task, holding the
// pooler's process identity and the time of its last sign of life. A task that waits for its pooler holds no
// generation lock (another task's run may hold it); its claim tells every program whether that pooler still
// lives, so that a task whose pooler died is never waited for in vain. The program that starts the pooler writes
// the claim, the pooler keeps it fresh while it waits and removes it when its run ends.

#include <optional>
#include <string>

class CDBDatabase;

// Stores the claim of the process on the task, in place of any earlier one; false when it could not be written.
bool WriteTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder);
// Rewrites the stamp of the task's claim while the holder still has it.
void RefreshTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder);
// Removes the task's claim while the holder still has it; with no holder given, whoever has it.
void RemoveTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder = {});
// Whether the pooler that claims the task is gone: its process has ended (on this machine) or its claim has not
// been refreshed for a minute (a pooler of another machine). None when no pooler claims the task.
std::optional<bool> IsTaskPoolerGone(CDBDatabase& database, long nTaskID);
