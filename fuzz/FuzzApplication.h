#pragma once

#include <QApplication>

// The widget targets run in a QApplication on the offscreen platform; call
// it from LLVMFuzzerInitialize, whose arguments outlive the application. The
// application is never destroyed: at exit Qt's own statics may already be
// gone, and so may be what a target keeps in statics of its own.
inline void StartFuzzApplication(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const application = new QApplication(*argc, *argv);
    (void)application;
}
