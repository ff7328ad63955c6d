#pragma once

// A pooler asked to end (SIGTERM from the system or a user, SIGINT from the terminal) ends its run as a user
// break: the handler only notes the request, and the run asks for it between its steps.

// Installs the handlers of SIGTERM and SIGINT.
void InstallStopSignals();
// Whether a stop was asked for since the handlers were installed.
bool IsStopRequested();
