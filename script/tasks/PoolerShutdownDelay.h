#pragma once

// Seconds a pooler program waits for more work before it ends: passed on its command line.
inline int PoolerShutdownDelaySec = 15;
