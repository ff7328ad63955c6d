#pragma once

// The C library's allocator gives every thread that allocates an arena of its own, reserving 64 MB of address space
// that stays mapped after the thread has ended. Under an address-space limit (`ulimit -v`) that reservation eats
// the limit, and a thread whose arena cannot be mapped allocates page by page. A program whose threads are few and
// short (a connect's, a window's) keeps one arena for them all.

// Called at the start of main, before any thread is started. Nothing changes under the sanitizers' allocator.
void UseOneMallocArena();
