/*
 * Keeps the full names of passed tests in a file of the test run's folder, one per line. The
 * whole-suite process writes it through the recorder, and single-test processes look themselves up
 * in it with Passed. An empty FRecord turns both off.
 */
#include "tests/support/gui/OneProcessRun.h"

#include "foundation/system/TSafeSave.h"
#include "tests/support/TestRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

QString FullName(const testing::TestInfo& test)
{
    return QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
}

// Google Test's default filter is "*", so it counts as no filter.
bool IsWholeSuite(const QString& filter)
{
    return filter.isEmpty() || filter == u'*';
}

}

class TOneProcessRun::TRecorder : public testing::EmptyTestEventListener
{
public:
    explicit TRecorder(const QString& record)
        : FRecord(record)
    {
    }

    void OnTestEnd(const testing::TestInfo& test) override
    {
        // A skipped test is not recorded, so its own process still runs it.
        if (test.result()->Passed() && !test.result()->Skipped())
            FPassed << FullName(test);
    }

    // Written only once the whole run has ended, so that a run that crashed
    // half-way leaves no record and every test then runs alone.
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        // A record that cannot be written only makes every test run again.
        try {
            SaveFileSafely(FRecord, FPassed.join(u'\n').toUtf8());
        } catch (const EFCreateError&) {
        }
    }

private:
    QString FRecord;
    QStringList FPassed;
};

TOneProcessRun::TOneProcessRun(const QString& executable)
{
    const QString folder = TestRunFolder();
    if (!folder.isEmpty())
        FRecord = QDir(folder).filePath(QFileInfo(executable).fileName() + QStringLiteral(".passed"));
}

bool TOneProcessRun::Passed(const QString& filter) const
{
    // Wildcards, ':' lists and '-' exclusions can select several tests, so such filters are left
    // to a real run.
    if (FRecord.isEmpty() || IsWholeSuite(filter) || filter.contains(u'*') || filter.contains(u'?')
        || filter.contains(u':') || filter.contains(u'-'))
        return false;
    QFile file(FRecord);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList passed = QString::fromUtf8(file.readAll()).split(u'\n');
    // Compares whole lines: "A.B" does not match a recorded "A.BC".
    return passed.contains(filter);
}

testing::TestEventListener* TOneProcessRun::NewRecorder(const QString& filter) const
{
    if (FRecord.isEmpty() || !IsWholeSuite(filter))
        return nullptr;
    // Removed before the tests start, so that a crash cannot leave an older record standing.
    QFile::remove(FRecord);
    return new TRecorder(FRecord);
}
