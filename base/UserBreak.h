#pragma once

// Whether the user has broken the running work. The long loops of the model ask it between their steps;
// the host installs its own check (which also keeps the windows alive) at start-up. Without one nobody
// can break and the answer is always no.

using UserBreakCheck = bool (*)();

// Null puts the default back.
void InstallUserBreakCheck(UserBreakCheck check);
bool CheckUserBreak();
