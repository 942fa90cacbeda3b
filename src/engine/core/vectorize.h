// Marks a row kernel to be compiled twice, for AVX2 and for any processor; the loader picks one at start-up.
// Whatever the kernel calls is inlined into it, or it would miss the wider instructions.
#pragma once

// The loader's choice runs before the sanitizers are set up, and clang cannot clone templates.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define PICTARELLE_VECTORIZE __attribute__((target_clones("avx2", "default"), flatten))
#else
#define PICTARELLE_VECTORIZE
#endif
