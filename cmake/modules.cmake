# One library per folder of src/, and one test program per folder of tests/.

# add_module(NAME FOLDER LIBRARY...): the library made of every source below FOLDER.
function(add_module name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# add_module_tests(NAME FOLDER LIBRARY...): the program NAME-tests, whose tests carry the label NAME.
function(add_module_tests name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}-tests ${sources})
    # The standard library comes first, or a copy of one of its inline functions could pull in a support file that
    # needs a module which this program does not link.
    target_link_libraries(${name}-tests PRIVATE -Wl,-lstdc++ ${ARGN})
    gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()
