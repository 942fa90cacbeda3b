# How every target is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

# A recording must give the same pixels on every build, so no multiply and add may be fused.
add_compile_options(-ffp-contract=off)
# Nothing reads errno after a square root. Not setting it changes no result, and lets loops that take roots vectorise.
add_compile_options(-fno-math-errno)
# Likewise for floating-point exceptions and loops that divide.
add_compile_options(-fno-trapping-math)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports these falsely inside the standard library's strings, vectors and optionals.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                        -Wno-array-bounds)
endif()

if(PICTARELLE_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()
if(PICTARELLE_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(PICTARELLE_FUZZ)
    set(coverageIgnore ${CMAKE_CURRENT_LIST_DIR}/fuzz_coverage_ignore.txt)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${coverageIgnore})
    # Neither the build nor the compiler cache looks into the list, so its digest goes into every command line: a
    # change of it compiles everything again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coverageIgnore})
    file(SHA1 ${coverageIgnore} coverageIgnoreDigest)
    add_compile_definitions(PICTARELLE_COVERAGE_IGNORE=${coverageIgnoreDigest})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths relative to the source folder let every checkout share one cache. The rest makes it quick with
    # precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1 CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
