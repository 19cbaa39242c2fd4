#include <QApplication>
#include <gtest/gtest.h>

// Widget suites need a QApplication but never a real display: unless told
// otherwise they run on the offscreen platform, also when CTest only asks
// the suite for its list of tests.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
