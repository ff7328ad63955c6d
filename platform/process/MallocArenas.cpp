/*
 * Caps glibc's malloc at one arena that all threads share.
 */
#include "platform/process/MallocArenas.h"

#include <malloc.h>

void UseOneMallocArena() {
    mallopt(M_ARENA_MAX, 1);
}
