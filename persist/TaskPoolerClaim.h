#pragma once

// The claim on a task that waits for its pooler: a row of tpParamsDB named after the task, holding the process
// identity of its holder and the time of its last sign of life. A task that waits for its pooler holds no
// generation lock (another task's run may hold it); its claim tells every program whether the run still has
// somebody behind it, so that a task whose pooler died is never waited for in vain. The program that requests a
// run writes its own claim with the request and hands it to the pooler it starts; the pooler keeps it fresh while
// it waits and removes it when its run ends.

#include <optional>
#include <string>

class CDBDatabase;
struct CountedStatement;

// Stores the claim of the holder on the task, in place of any earlier one, in one transaction. With a condition
// (a conditional write, CountedUpdate.h), the claim is stored only together with it and it only with the claim.
// False when nothing could be stored or the condition changed no row.
bool WriteTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder,
                          const CountedStatement* pCondition = nullptr);
// Gives the task's claim from one holder to another, fresh, while the first still has it; true when it did.
bool HandOverTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strFrom, const std::string& strTo);
// Rewrites the stamp of the task's claim while the holder still has it.
void RefreshTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder);
// Removes the task's claim while the holder still has it; with no holder given, whoever has it.
void RemoveTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder = {});
// Whether the holder of the task's claim is gone: its process has ended (on this machine), its claim has not been
// refreshed for a minute (a holder of another machine), or it is the holder given, which the caller knows to have
// ended. None when nobody claims the task.
std::optional<bool> IsTaskPoolerGone(CDBDatabase& database, long nTaskID, const std::string& strEndedHolder = {});
