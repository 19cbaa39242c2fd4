#include "tests/support/formengine/TestBlank.h"

#include "tests/support/formengine/TestPage.h"

TBlankCustomEdit& TTestBlank::Edit(const QString& name)
{
    auto* edit = Box().findChild<TBlankCustomEdit*>(name);
    if (!edit)
        throw EBlankException(QStringLiteral("The test page has no field %1.").arg(name));
    return *edit;
}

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
    handlers.Add("ComputeTotal", TNotifyEvent([this](QObject*) { ComputeTotal(); }));
    handlers.Add("ComputeDiscount", TNotifyEvent([this](QObject*) { ComputeDiscount(); }));
    handlers.Add("ParseAmount", TTextToDataEvent([](QObject*, const QString& friendlyName, const QString&,
                                                    QString& data, QString& errorMessage) {
                     bool ok = false;
                     data.toLongLong(&ok);
                     if (!data.isEmpty() && !ok)
                         errorMessage = QStringLiteral("Položka %1 musí být celé číslo.").arg(friendlyName);
                 }));
}

void TTestBlank::ComputeTotal()
{
    TBlankCustomEdit& total = Edit(QStringLiteral("Total"));
    if (!total.Locked())
        return;
    total.SetValue(QString::number(Edit(QStringLiteral("Amount1")).GetValue().toLongLong() +
                                   Edit(QStringLiteral("Amount2")).GetValue().toLongLong()));
    ComputeDiscount();
}

void TTestBlank::ComputeDiscount()
{
    TBlankCustomEdit& discount = Edit(QStringLiteral("Discount"));
    if (discount.Locked())
        discount.SetValue(QString::number(Edit(QStringLiteral("Total")).GetValue().toLongLong() / 10));
}
