# What makes a build on two cores fast. Measured figures are in bench/LOG.md ("Building").

# A compiler cache when one is installed: rebuilding after a branch switch or in a second work tree then costs
# little. The precompiled headers below need ccache's "sloppiness" for them to be cached at all, and a base
# folder so that two checkouts of the project share their entries.
find_program(TEILVORRAT_CCACHE ccache)
if(TEILVORRAT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    get_filename_component(teilvorrat_checkouts "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${teilvorrat_checkouts} ${TEILVORRAT_CCACHE})
endif()

# Line tables are enough for a backtrace with file and line; full debug information triples the object files
# and most of the time of every link.
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
endif()

# gold links the test program and the benchmarks several times faster than the default linker; it comes with
# binutils, like the default one.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" TEILVORRAT_HAVE_GOLD)
if(TEILVORRAT_HAVE_GOLD AND NOT TEILVORRAT_SANITIZE)
    add_link_options(-fuse-ld=gold)
endif()

# The libraries are built in unity batches: most of a source file's time goes to the Qt headers, which a batch
# reads once. -DCMAKE_UNITY_BUILD=OFF builds every file on its own, as scripts/test.sh does once for the libraries:
# a file that lacks an include compiles inside a batch when a file before it has it.
if(NOT DEFINED CACHE{CMAKE_UNITY_BUILD})
    set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# gcc warns of a class with a member of an anonymous-namespace type as if the class were in a header, because in
# a batch the source file is no longer the main file.
add_compile_options(-Wno-subobject-linkage)

# The Qt and standard headers that nearly every test file includes, precompiled once for the test program (for
# the libraries it did not pay on top of the unity batches: see bench/LOG.md).
set(TEILVORRAT_TEST_HEADERS <gtest/gtest.h> <QTest> <QTemporaryDir> <QString> <QByteArray> <QVariant> <QDateTime>
                            <QFile> <QStringList> <functional> <memory> <stdexcept> <string> <vector> <algorithm>
                            <QApplication> <QWidget> <QLabel> <QTabWidget> <QPushButton> <QLineEdit>
                            <QVBoxLayout> <QGridLayout> <QAbstractButton>)
