# Helpers shared by every folder of code. The layer table (cmake/Layers.txt)
# says which folder belongs to which row and which rows a row uses; the
# helpers below give each target exactly the headers and libraries of those
# rows, so an include that the table does not allow fails to compile.

# The project's root, also when a separate project (fuzz/) includes this file.
get_filename_component(DOKALIS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(DokalisPrecompiled)

# Reads the layer table into global properties: DOKALIS_ROWS (in table order),
# DOKALIS_FOLDER_<row> and DOKALIS_USES_<row>.
function(dokalis_read_layers)
    set(table "${DOKALIS_ROOT}/cmake/Layers.txt")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    file(STRINGS "${table}" lines)
    set(rows "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(POP_FRONT fields row folder)
        if(fields STREQUAL "-")
            set(fields "")
        endif()
        set_property(GLOBAL PROPERTY DOKALIS_FOLDER_${row} "${folder}")
        set_property(GLOBAL PROPERTY DOKALIS_USES_${row} "${fields}")
        list(APPEND rows ${row})
    endforeach()
    set_property(GLOBAL PROPERTY DOKALIS_ROWS "${rows}")
endfunction()

# dokalis_row_reach(<row> <out>): every row that <row> uses, directly or
# through the rows it uses.
function(dokalis_row_reach row out)
    set(reach "")
    get_property(pending GLOBAL PROPERTY DOKALIS_USES_${row})
    while(pending)
        list(POP_FRONT pending used)
        if(NOT used IN_LIST reach)
            list(APPEND reach ${used})
            get_property(next GLOBAL PROPERTY DOKALIS_USES_${used})
            list(APPEND pending ${next})
        endif()
    endwhile()
    set(${out} "${reach}" PARENT_SCOPE)
endfunction()

# dokalis_row_files(<row> <out>): the .cpp and .h files of a row's folder,
# without those of subfolders that are rows of their own.
function(dokalis_row_files row out)
    get_property(folder GLOBAL PROPERTY DOKALIS_FOLDER_${row})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
        "${DOKALIS_ROOT}/${folder}/*.cpp" "${DOKALIS_ROOT}/${folder}/*.h")
    get_property(rows GLOBAL PROPERTY DOKALIS_ROWS)
    foreach(other IN LISTS rows)
        get_property(otherFolder GLOBAL PROPERTY DOKALIS_FOLDER_${other})
        if(NOT other STREQUAL row AND otherFolder MATCHES "^${folder}/")
            list(FILTER files EXCLUDE REGEX "^${DOKALIS_ROOT}/${otherFolder}/")
        endif()
    endforeach()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The folder in which a row's headers are visible under their project path
# ("store/TSubject.h"): a tree of links to that row's headers only, made anew
# at every configuration.
function(dokalis_row_include_folder row out)
    set(folder "${PROJECT_BINARY_DIR}/include/${row}")
    get_property(made GLOBAL PROPERTY DOKALIS_INCLUDE_MADE_${row})
    if(NOT made)
        file(REMOVE_RECURSE "${folder}")
        file(MAKE_DIRECTORY "${folder}")
        dokalis_row_files(${row} files)
        list(FILTER files INCLUDE REGEX "\\.h$")
        foreach(header IN LISTS files)
            file(RELATIVE_PATH relative "${DOKALIS_ROOT}" "${header}")
            get_filename_component(parent "${folder}/${relative}" DIRECTORY)
            file(MAKE_DIRECTORY "${parent}")
            file(CREATE_LINK "${header}" "${folder}/${relative}" SYMBOLIC)
        endforeach()
        set_property(GLOBAL PROPERTY DOKALIS_INCLUDE_MADE_${row} TRUE)
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# dokalis_use_rows(<target> <row> <scope>): the headers of the row and of every
# row it reaches, and the libraries among the rows it uses.
function(dokalis_use_rows target row scope)
    dokalis_row_reach(${row} reach)
    foreach(visible IN ITEMS ${row} ${reach})
        dokalis_row_include_folder(${visible} folder)
        target_include_directories(${target} ${scope} "${folder}")
    endforeach()
    foreach(used IN LISTS reach)
        if(TARGET ${used})
            get_target_property(type ${used} TYPE)
            if(NOT type STREQUAL "EXECUTABLE")
                target_link_libraries(${target} ${scope} ${used})
            endif()
        endif()
    endforeach()
endfunction()

# dokalis_add_library(<row> [LINK <outside libraries...>])
# One static library per row, built from every .cpp of the row's folder; a
# row without code yet is an interface library, so the rows above it link.
function(dokalis_add_library row)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    dokalis_row_files(${row} files)
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(sources)
        add_library(${row} STATIC ${files})
        set(scope PUBLIC)
    else()
        add_library(${row} INTERFACE)
        set(scope INTERFACE)
    endif()
    dokalis_use_rows(${row} ${row} ${scope})
    target_link_libraries(${row} ${scope} ${ARG_LINK})
    if(sources)
        dokalis_add_family_resources(${row})
        dokalis_precompile(${row} ${row})
    endif()
endfunction()

# dokalis_add_family_resources(<row>): the page layouts (layouts/*.json, read
# as ":/layouts/<file>") and XML templates (templates/*.xml, read as
# ":/FILE/<file>") beside the code of each family folder of the row, one
# resource file per family made at build time and compiled into the row's
# library. The family's registration initialises it with
# Q_INIT_RESOURCE(<family folder name>).
function(dokalis_add_family_resources row)
    dokalis_row_files(${row} code)
    set(families "")
    foreach(file IN LISTS code)
        get_filename_component(family "${file}" DIRECTORY)
        if(EXISTS "${family}/layouts" OR EXISTS "${family}/templates")
            list(APPEND families "${family}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES families)
    foreach(family IN LISTS families)
        get_filename_component(name "${family}" NAME)
        set(qrc "${CMAKE_CURRENT_BINARY_DIR}/family_${name}.qrc")
        set(text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n")
        set(inputs "")
        set(folders layouts templates)
        set(prefixes /layouts /FILE)
        foreach(subfolder prefix IN ZIP_LISTS folders prefixes)
            file(GLOB files CONFIGURE_DEPENDS "${family}/${subfolder}/*")
            list(FILTER files INCLUDE REGEX "\\.(json|xml)$")
            if(files)
                string(APPEND text "  <qresource prefix=\"${prefix}\">\n")
                foreach(file IN LISTS files)
                    get_filename_component(alias "${file}" NAME)
                    string(APPEND text "    <file alias=\"${alias}\">${file}</file>\n")
                endforeach()
                string(APPEND text "  </qresource>\n")
                list(APPEND inputs ${files})
            endif()
        endforeach()
        string(APPEND text "</RCC>\n")
        file(CONFIGURE OUTPUT "${qrc}" CONTENT "${text}" @ONLY)
        set(output "${CMAKE_CURRENT_BINARY_DIR}/qrc_family_${name}.cpp")
        add_custom_command(OUTPUT "${output}"
            COMMAND Qt6::rcc --name ${name} --output "${output}" "${qrc}"
            DEPENDS "${qrc}" ${inputs}
            COMMENT "Building the resources of the family ${name}")
        set_source_files_properties("${output}" PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
        target_sources(${row} PRIVATE "${output}")
    endforeach()
endfunction()

# dokalis_add_test(<row> LABEL <labels...> [GUI] [SOURCES <more sources...>] [LINK <libs...>])
# A GoogleTest suite built from every .cpp of the row's folder and registered
# with CTest, one CTest test per test case carrying the labels, so that
# `ctest -L foundation` runs one subsystem. GUI suites run inside a
# QApplication (offscreen under CTest), and whole in one process as the CTest
# test <row>.OneProcess: state that one test leaves in the application (a
# grab, a pending click suppression, an open popup) then fails a later one
# instead of hiding behind a fresh process. Within one run of the test command
# a GUI test's own CTest test comes after that run and passes at once when the
# test passed there; otherwise it runs alone (tests/support/gui/OneProcessRun.h).
# SCREENS <file> gives the offscreen platform the screens of a JSON file
# instead of its one of 800x600. X_SERVER <filter> runs the tests the gtest
# filter names once more, in one process, on a real X server with a window
# manager (tests/support/gui/with-x-server), as the CTest test <row>.RealXServer.
function(dokalis_add_test row)
    cmake_parse_arguments(ARG "GUI" "SCREENS;X_SERVER" "LABEL;SOURCES;LINK" ${ARGN})
    dokalis_row_files(${row} files)
    add_executable(${row} ${files} ${ARG_SOURCES})
    # A suite's own code is built for debugging: most of its compile time is
    # optimising the expansions of the test macros, which run once. -Og keeps
    # the flow analysis that the warnings about uninitialised values need;
    # the code under test keeps the program's optimisation.
    target_compile_options(${row} PRIVATE -Og)
    dokalis_use_rows(${row} ${row} PRIVATE)
    if(ARG_GUI)
        target_link_libraries(${row} PRIVATE dokalis_test_main_gui ${ARG_LINK})
        dokalis_precompile(${row} ${row} GUI_TEST)
    else()
        target_link_libraries(${row} PRIVATE dokalis_test_main ${ARG_LINK})
        dokalis_precompile(${row} ${row} TEST)
    endif()
    # The test discovery flattens a list given as a property, so a suite's
    # further labels go on its folder, whose tests all carry them.
    list(POP_FRONT ARG_LABEL label)
    set(order "")
    if(ARG_GUI)
        set(order DEPENDS ${row}.OneProcess)
    endif()
    set(platform "offscreen")
    if(ARG_SCREENS)
        set(platform "offscreen:configfile=${ARG_SCREENS}")
    endif()
    gtest_discover_tests(${row}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=${platform}" ${order})
    if(ARG_GUI)
        add_test(NAME ${row}.OneProcess COMMAND ${row})
        set_tests_properties(${row}.OneProcess PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
    endif()
    if(ARG_X_SERVER)
        add_test(NAME ${row}.RealXServer
                 COMMAND "${DOKALIS_ROOT}/tests/support/gui/with-x-server" $<TARGET_FILE:${row}>
                         "--gtest_filter=${ARG_X_SERVER}")
        # One long process: started first, it runs beside the many short ones
        # instead of after them.
        set_tests_properties(${row}.RealXServer PROPERTIES LABELS ${label} COST 1000)
    endif()
    if(ARG_LABEL)
        set_property(DIRECTORY APPEND PROPERTY LABELS ${ARG_LABEL})
    endif()
endfunction()

# dokalis_add_executable(<row> [SOURCES <more sources...>] [LINK <libs...>])
# A program built from every .cpp of the row's folder.
function(dokalis_add_executable row)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    dokalis_row_files(${row} files)
    add_executable(${row} ${files} ${ARG_SOURCES})
    dokalis_use_rows(${row} ${row} PRIVATE)
    target_link_libraries(${row} PRIVATE ${ARG_LINK})
    dokalis_precompile(${row} ${row})
endfunction()

# dokalis_add_subdirectories(): the folder of every row that has a
# CMakeLists.txt, in table order; test and benchmark rows only when they are
# built.
function(dokalis_add_subdirectories)
    get_property(rows GLOBAL PROPERTY DOKALIS_ROWS)
    foreach(row IN LISTS rows)
        get_property(folder GLOBAL PROPERTY DOKALIS_FOLDER_${row})
        if(NOT EXISTS "${DOKALIS_ROOT}/${folder}/CMakeLists.txt" OR folder STREQUAL "fuzz")
            continue()
        endif()
        if(folder MATCHES "^tests/" AND NOT DOKALIS_BUILD_TESTS)
            continue()
        endif()
        if(folder MATCHES "^bench/" AND NOT DOKALIS_BUILD_BENCH)
            continue()
        endif()
        add_subdirectory("${folder}")
    endforeach()
endfunction()
