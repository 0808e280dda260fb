/*
 * Asks the processor for AVX once, at the first call, and keeps the answer.
 */
#include "platform/gdi/vector_state.h"

void LeaveWideVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) asm volatile("vzeroupper" ::: "memory");
#endif
}
