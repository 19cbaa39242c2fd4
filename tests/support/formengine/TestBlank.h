#pragma once

#include "formengine/TBlank.h"
#include "formengine/TBlankCustomEdit.h"
#include "tests/support/formengine/TestPage.h"

#include <QList>

// The test page as a form page class: the layout "TestPage" with its page
// code. It keeps the control messages it got.
class TTestBlank : public TBlank
{
    PURE_CLASS(TTestBlank, TBlank)
public:
    QString LayoutName() const override { return QStringLiteral("TestPage"); }
    TBlankCustomEdit& Edit(const QString& name) const { return FCode.Edit(name); }
    void HandleControlMessage(int code, QObject* control) override;

    struct TControlMessage
    {
        int Code;
        QObject* Control;
    };
    QList<TControlMessage> ControlMessages;

protected:
    TBlankLayoutSource LayoutSource() const override;
    const TBlankClassRegistry& LayoutClasses() const override;
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    TTestPageCode FCode{[this]() -> TBlankBox& { return Box(); }};
};
