# Helpers shared by every subsystem folder.

# dokalis_add_library(<name> <sources...> [LINK <libs...>])
# One static library per subsystem folder; its folder is the include root,
# so other modules include "foundation/TPureObject.h".
function(dokalis_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    list(FILTER ARG_SOURCES INCLUDE REGEX "\\.cpp$")
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        set(scope PUBLIC)
    else()
        # A folder whose code has not been written yet still links.
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} ${scope} ${ARG_LINK})
endfunction()

# dokalis_add_test(<name> LABEL <subsystem> [GUI] SOURCES <sources...> [LINK <libs...>])
# A GoogleTest suite registered with CTest, one CTest test per test case and
# labelled by subsystem, so that `ctest -L foundation` runs one subsystem.
# GUI suites run inside a QApplication (offscreen under CTest), and once more
# whole in one process as the CTest test <name>.OneProcess: state that one
# test leaves in the application (a grab, a pending click suppression, an
# open popup) then fails a later one instead of hiding behind a fresh process.
function(dokalis_add_test name)
    cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h")
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE dokalis_test_main_gui ${ARG_LINK})
    else()
        target_link_libraries(${name} PRIVATE dokalis_test_main ${ARG_LINK})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_GUI)
        add_test(NAME ${name}.OneProcess COMMAND ${name})
        set_tests_properties(${name}.OneProcess PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# dokalis_add_bench(<name> SOURCES <sources...> [LINK <libs...>])
function(dokalis_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINK})
endfunction()
