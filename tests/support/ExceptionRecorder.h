#pragma once

#include "foundation/object/Pure.h"

#include <QStringList>

// Stands in for the central exception handler while it lives and keeps the
// messages of the exceptions that reached it.
class TExceptionRecorder
{
public:
    TExceptionRecorder()
    {
        SetExceptionHandler([this](const QString&, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Messages.append(ExceptionMessage(e));
            }
        });
    }
    ~TExceptionRecorder() { SetExceptionHandler(nullptr); }
    TExceptionRecorder(const TExceptionRecorder&) = delete;
    TExceptionRecorder& operator=(const TExceptionRecorder&) = delete;

    QStringList Messages;
};
