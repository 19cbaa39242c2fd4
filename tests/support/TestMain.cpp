#include <QCoreApplication>
#include <gtest/gtest.h>

// Every suite runs inside a QCoreApplication so that posted events, timers and
// Qt's locale and codec machinery behave as in the program.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
