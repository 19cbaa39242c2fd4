#pragma once

#include <QDir>
#include <QString>

// The folder that one run of the whole test command shares among its test
// processes (tools/dokalis test makes it anew for every run and names it in
// DOKALIS_TEST_RUN_DIR). What a process leaves there for later ones is valid
// for that run only, so nothing a changed build or source tree would make
// differently can outlive it. Empty when the suites are run any other way:
// then every process does all its work itself.
inline QString TestRunFolder()
{
    const QString folder = qEnvironmentVariable("DOKALIS_TEST_RUN_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}
