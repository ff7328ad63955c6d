#pragma once

// How long the suite's connections wait for the test run's server at their login, and so the programs and poolers
// that the suite starts: a machine busy with the suite's own jobs, and perhaps a second run beside them, may keep the
// server from answering for longer than the users' default, so only a server that never answers fails a case.
inline constexpr int kSuiteLoginTimeoutSeconds = 300;
