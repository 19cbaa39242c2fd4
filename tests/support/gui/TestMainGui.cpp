#include "tests/support/gui/OneProcessRun.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// Widget suites need a QApplication but never a real display: unless told
// otherwise they run on the offscreen platform, also when CTest only asks
// the suite for its list of tests.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    const QString filter = QString::fromStdString(GTEST_FLAG_GET(filter));
    const TOneProcessRun run(QString::fromLocal8Bit(argv[0]));
    if (!GTEST_FLAG_GET(list_tests) && run.Passed(filter)) {
        std::printf("[  PASSED  ] %s passed in this run's one-process run of the suite.\n", qPrintable(filter));
        return 0;
    }
    if (testing::TestEventListener* recorder = run.NewRecorder(filter))
        testing::UnitTest::GetInstance()->listeners().Append(recorder);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
