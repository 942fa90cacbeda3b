# One library per folder of src/, and one test program per folder of tests/.

set(standardHeaders <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <optional> <span> <string>
                    <unordered_map> <variant> <vector>)
set(qtHeaders <QAction> <QApplication> <QBoxLayout> <QDialog> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter>
              <QPointer> <QPushButton> <QTimer>)

# use_precompiled(NAME HEADERS header... LIBRARIES library...): the targets declared from here on share these
# precompiled headers. The debug preset does without, so that a missing include shows.
macro(use_precompiled name)
    cmake_parse_arguments(shared "" "" "HEADERS;LIBRARIES" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "// Carries precompiled headers.\n")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${shared_LIBRARIES})
    target_precompile_headers(${name} PRIVATE ${standardHeaders} ${shared_HEADERS})
    set(precompiled ${name})
endmacro()

# add_module(NAME FOLDER LIBRARY...): the library made of every source below FOLDER.
function(add_module name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} REUSE_FROM ${precompiled})
    set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    # CMake 3.25 does not run moc again for a header that is new to the module.
    if(NOT sources STREQUAL "${${name}_sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
        set(${name}_sources "${sources}" CACHE INTERNAL "")
    endif()
endfunction()

# add_module_tests(NAME FOLDER LIBRARY...): the program NAME-tests, whose tests carry the label NAME.
function(add_module_tests name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_executable(${name}-tests ${sources})
    target_link_libraries(${name}-tests PRIVATE ${ARGN})
    target_precompile_headers(${name}-tests REUSE_FROM ${precompiled})
    gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()
