# Precompiled headers. Most of a source file's compile time is reading the C++
# library and Qt, the same few hundred headers in every file, so every target
# precompiles them once. Only headers of the toolchain and of Debian's packages
# stand here: they change with the machine, not with our code, so a change of
# ours never rebuilds a precompiled header.
#
# Families, chosen by what a target may include: every target gets the core;
# a target that reaches the widget kit gets the GUI headers too; a test suite
# gets GoogleTest and the printers of Qt texts (tests/support/QtPrinters.h), a
# widget suite QtTest as well.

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

set(DOKALIS_PCH_TEST_GUI <QTest>)

# dokalis_precompile(<target> <row> [TEST] [GUI_TEST])
# Gives <target> the precompiled headers of its family; <row> is the layer
# table's row whose reach tells whether the target sees the widget kit. A
# program of one or two source files is left alone: precompiling costs about
# as much as compiling two of them. A test suite always gets its header, since
# its printers must reach every one of its files.
function(dokalis_precompile target row)
    cmake_parse_arguments(ARG "TEST;GUI_TEST" "" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 3 AND NOT ARG_TEST AND NOT ARG_GUI_TEST)
        return()
    endif()
    dokalis_row_reach(${row} reach)
    set(headers ${DOKALIS_PCH_CORE})
    set(gui FALSE)
    if(row STREQUAL "ui" OR "ui" IN_LIST reach)
        set(gui TRUE)
        list(APPEND headers ${DOKALIS_PCH_GUI})
    endif()
    if(ARG_TEST OR ARG_GUI_TEST)
        # The printers go into the test suites' precompiled header rather than
        # a forced include of their own: a forced include before it would keep
        # the compiler from using the precompiled header at all.
        list(APPEND headers ${DOKALIS_PCH_TEST})
        if(ARG_GUI_TEST)
            list(APPEND headers ${DOKALIS_PCH_TEST_GUI})
        endif()
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
