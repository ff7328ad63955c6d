#pragma once

// The run option under which the model would record every change of a stored object in the activity log.
// Nothing in this program turns it on, so no change text builds up and no activity is written.
inline bool g_bActivityLog = false;
