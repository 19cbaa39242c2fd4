# Precompiled headers. Most of a source file's compile time is reading the C++
# library and Qt, the same few hundred headers in every file, so every target
# precompiles them once. Only headers of the toolchain and of Debian's packages
# stand here: they change with the machine, not with our code, so a change of
# ours never rebuilds a precompiled header.
#
# Families, chosen by what a target may include: every target gets the core;
# a target that reaches the widget kit gets the GUI headers too; a test suite
# gets GoogleTest and the printers of Qt texts (tests/support/QtPrinters.h), a
# widget suite both.

set(DOKALIS_PCH_CORE
    <algorithm> <array> <cmath> <cstdint> <exception> <functional> <limits> <memory> <optional>
    <stdexcept> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale>
    <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl>
    <QVariant>)

set(DOKALIS_PCH_GUI
    <QApplication> <QColor> <QEvent> <QFont> <QFontMetrics> <QFrame> <QHBoxLayout> <QImage> <QKeyEvent>
    <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QRect> <QScreen>
    <QScrollBar> <QStyle> <QVBoxLayout> <QWidget>)

set(DOKALIS_PCH_TEST <gtest/gtest.h> "${DOKALIS_ROOT}/tests/support/QtPrinters.h")

# dokalis_precompile(<target> <row> [TEST] [GUI_TEST])
# Gives <target> the precompiled headers of its family; <row> is the layer
# table's row whose reach tells whether the target sees the widget kit. A
# test suite always gets its header, since its printers must reach every one
# of its files.
#
# Each family's header is precompiled once, by a target of its own that has
# the family's compile options, and every other target reuses it: one per
# target would cost a compile and some 150 MB of disk each. The compiler takes
# a precompiled header only where the macros it tested are defined as when it
# was built; the Qt libraries' own macros (QT_GUI_LIB, QT_NETWORK_LIB, ...)
# differ between targets of a family but are tested by none of these headers,
# which is why QtTest, whose headers test them and the suite's own folder,
# stays out. The compiler's -Winvalid-pch, which CMake passes, reports a
# header that was not taken.
function(dokalis_precompile target row)
    cmake_parse_arguments(ARG "TEST;GUI_TEST" "" "" ${ARGN})
    dokalis_row_reach(${row} reach)
    set(family core)
    if(row STREQUAL "ui" OR "ui" IN_LIST reach)
        set(family gui)
    endif()
    if(ARG_TEST OR ARG_GUI_TEST)
        string(PREPEND family test_)
    endif()
    dokalis_precompiled_family(${family} owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# dokalis_precompiled_family(<family> <out>): the target that precompiles the
# family's header, made at its first use.
function(dokalis_precompiled_family family out)
    set(owner dokalis_pch_${family})
    set(${out} ${owner} PARENT_SCOPE)
    if(TARGET ${owner})
        return()
    endif()
    set(headers ${DOKALIS_PCH_CORE})
    set(libraries Qt6::Core)
    if(family MATCHES "gui$")
        list(APPEND headers ${DOKALIS_PCH_GUI})
        set(libraries Qt6::Widgets)
    endif()
    set(source "${PROJECT_BINARY_DIR}/precompiled/${family}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// The translation unit of the precompiled header ${family}.\n")
    add_library(${owner} OBJECT "${source}")
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    if(family MATCHES "^test_")
        list(APPEND headers ${DOKALIS_PCH_TEST})
        list(APPEND libraries GTest::gtest)
        # The suites' own flags (dokalis_add_test).
        target_compile_options(${owner} PRIVATE -Og)
    endif()
    target_link_libraries(${owner} PRIVATE ${libraries})
    target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()
