#pragma once

#include <QString>
#include <gtest/gtest.h>

// A widget suite runs whole in one process (its CTest test <suite>.OneProcess)
// and each of its tests has a CTest test of its own besides. Within one run of
// the test command the one-process run records the tests that passed in it,
// and a test's own CTest test that finds itself recorded there passes without
// running again; a test that failed or never ran there runs alone, which also
// tells a fault of its own from one that an earlier test left behind.
class TOneProcessRun
{
public:
    // The record of the suite whose program is executable, within the
    // current test run; none outside a run of the test command.
    explicit TOneProcessRun(const QString& executable);

    // Whether the gtest filter names a single test that passed in this run's
    // one-process run.
    bool Passed(const QString& filter) const;

    // For the one-process run itself (no filter): a listener that records the
    // tests passing, to be handed to gtest; nullptr when nothing is recorded.
    testing::TestEventListener* NewRecorder(const QString& filter) const;

private:
    class TRecorder;
    QString FRecord;
};
