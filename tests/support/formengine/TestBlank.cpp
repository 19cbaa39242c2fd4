/*
 * Hands the form page its test layout, item classes and page code handlers, and keeps control
 * messages in order of arrival.
 */
#include "tests/support/formengine/TestBlank.h"

void TTestBlank::HandleControlMessage(int code, QObject* control)
{
    ControlMessages.append({code, control});
}

TBlankLayoutSource TTestBlank::LayoutSource() const
{
    return TestLayoutSource;
}

const TBlankClassRegistry& TTestBlank::LayoutClasses() const
{
    return TestPageClasses();
}

void TTestBlank::AddHandlers(TBlankHandlers& handlers)
{
    FCode.AddHandlers(handlers);
}
