/*
 * Provides the test form page: its layout from the resources, its item classes, its computations
 * and a sample document. TTestFormPage registers the page code's handlers and then builds the box,
 * whose layout refers to them by name. The handlers find fields by object name when they run. A
 * total flows on into the tax and the discount, so ComputeTotal writes it before calling the other
 * two.
 */
#include "tests/support/formengine/TestPage.h"

#include "foundation/xml/MsXml.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/numbers/TBlankExpression.h"
#include "tests/support/formengine/TestItems.h"

#include <QFile>

// Stays outside the unnamed namespace, since Q_INIT_RESOURCE can't be used inside one. The
// explicit call makes the resources available even when they are linked from a static library.
static void InitTestLayouts()
{
    Q_INIT_RESOURCE(TestLayouts);
}

QByteArray TestLayoutSource(const QString& name)
{
    InitTestLayouts();
    QFile file(QStringLiteral(":/testlayouts/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        RaiseLayoutError(name, {}, {}, QStringLiteral("no such test layout"));
    return file.readAll();
}

const TBlankClassRegistry& TestPageClasses()
{
    // The registry is shared by the whole process, so the static adds the test items just once,
    // however often pages are built.
    static const bool registered = [] {
        RegisterTestItemClasses(BlankClasses());
        return true;
    }();
    Q_UNUSED(registered);
    return BlankClasses();
}

namespace {

// An amount of the test page: a whole number, or nothing.
bool ReadAmount(const TBlankCustomEdit& edit, qint64& amount)
{
    // Empty text fails the conversion too, so a missing amount is told from a zero by the result,
    // not by amount.
    bool ok = false;
    amount = edit.GetValue().toLongLong(&ok);
    return ok;
}

} // namespace

// The names are those the layout uses. The lambdas keep this, so the page code must outlive the
// handlers. The box is looked up only when one runs, which allows adding them before it exists.
void TTestPageCode::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("ComputeTotal", TNotifyEvent([this](QObject*) { ComputeTotal(); }));
    handlers.Add("ComputeTax", TNotifyEvent([this](QObject*) { ComputeTax(); }));
    handlers.Add("ComputeDiscount", TNotifyEvent([this](QObject*) { ComputeDiscount(); }));
    handlers.Add("ClearReason", TNotifyEvent([this](QObject*) { Memo(QStringLiteral("Reason")).ClearData(); }));
    handlers.Add("ParseAmount", TTextToDataEvent([](QObject*, const QString& friendlyName, const QString&,
                                                    QString& data, QString& errorMessage) {
                     bool ok = false;
                     data.toLongLong(&ok);
                     // An empty field is accepted; "12,5" gets the message and "1200" passes. The
                     // data itself is left as typed.
                     if (!data.isEmpty() && !ok)
                         errorMessage = QStringLiteral("Položka %1 musí být celé číslo.").arg(friendlyName);
                 }));
}

TBlankCustomEdit& TTestPageCode::Edit(const QString& name) const
{
    auto* edit = FBox().findChild<TBlankCustomEdit*>(name);
    if (!edit)
        throw EBlankException(QStringLiteral("The test page has no field %1.").arg(name));
    return *edit;
}

TBlankNumberEdit& TTestPageCode::NumberEdit(const QString& name) const
{
    auto* edit = FBox().findChild<TBlankNumberEdit*>(name);
    if (!edit)
        throw EBlankException(QStringLiteral("The test page has no number field %1.").arg(name));
    return *edit;
}

TBlankMemo& TTestPageCode::Memo(const QString& name) const
{
    auto* memo = FBox().findChild<TBlankMemo*>(name);
    if (!memo)
        throw EBlankException(QStringLiteral("The test page has no memo %1.").arg(name));
    return *memo;
}

void TTestPageCode::ComputeTotal()
{
    // Counts calls, including those that find the total unlocked and change nothing.
    ++TotalComputations;
    TBlankCustomEdit& total = Edit(QStringLiteral("Total"));
    // An unlocked total keeps its value, and this path recomputes neither tax nor discount.
    if (!total.Locked())
        return;
    qint64 first = 0;
    qint64 second = 0;
    const bool known = ReadAmount(Edit(QStringLiteral("Amount1")), first) &&
                       ReadAmount(Edit(QStringLiteral("Amount2")), second);
    // Both amounts are needed: 1200 and 300 give 1500, while one missing amount empties the total.
    total.SetValue(known ? QString::number(first + second) : QString());
    ComputeTax();
    ComputeDiscount();
}

void TTestPageCode::ComputeTax()
{
    qint64 total = 0;
    // A total that isn't a whole number becomes the null number instead of zero. With 1500 the tax
    // is 225.
    const TBlankNumberRef base = ReadAmount(Edit(QStringLiteral("Total")), total)
                                     ? MakeBlankNumber(QStringLiteral("Celkem"), false, TDecimal(total))
                                     : NullBlankNumber();
    NumberEdit(QStringLiteral("Tax")).SetComputed(base->PercentOf(15, false)->Round(drHalfUp, 2));
}

void TTestPageCode::ComputeDiscount()
{
    TBlankCustomEdit& discount = Edit(QStringLiteral("Discount"));
    if (!discount.Locked())
        return;
    qint64 total = 0;
    // A tenth in whole numbers, the remainder dropped: 1505 gives 150. Without a total the
    // discount is emptied.
    discount.SetValue(ReadAmount(Edit(QStringLiteral("Total")), total) ? QString::number(total / 10) : QString());
}

TTestFormPage::TTestFormPage()
{
    TBlankHandlers handlers;
    FCode.AddHandlers(handlers);
    FBox.reset(BuildBlankLayout<TBlankBox>(QStringLiteral("TestPage"), TestPageClasses(), handlers, nullptr,
                                           TestLayoutSource));
}

TTestFormPage::~TTestFormPage() = default;

void TTestFormPage::LoadDocument(const TXmlNode& node)
{
    FBox->LoadData(node, false);
}

void TTestFormPage::SaveDocument(const TXmlNode& node)
{
    // Commits the selected item first, before the page's data is placed and saved into the node.
    FBox->CommitSelected();
    FBox->PlaceData(node, false);
    FBox->SaveData(node, false);
}

QStringList TTestFormPage::Verify()
{
    TBlankReportList reports;
    FBox->VerifyData(reports);
    QStringList result;
    for (int i = 0; i < reports.GetCount(); ++i) {
        const TBlankReport& report = reports.Items(i);
        // One line per report, as "kind|control name|text" with the kind as a number, so tests can
        // compare plain strings. Each report must have a control.
        result.append(QStringLiteral("%1|%2|%3").arg(int(report.Kind)).arg(report.Control->objectName(), report.Text));
    }
    return result;
}

TXmlDocument TestPageDocument()
{
    // The amounts agree with the page's computations: 1200 + 300 = 1500, and 15 percent of that is
    // 225.00. The sleva of 99 is not a tenth of the total, so it can be told from a computed 150.
    // The reason holds a line break, which gives a text of two lines.
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(QStringLiteral("<Pisemnost><VetaA prijmy=\"1200\" ostatni=\"300\" celkem=\"1500\" dan=\"225.00\"/>"
                                    "<VetaB kod_uradu=\"451\" sleva=\"99\" sleva_rucne=\"no\">"
                                    "<zduvodneni>Sleva podle potvrzení zaměstnavatele\nza rok 2024.</zduvodneni>"
                                    "</VetaB></Pisemnost>"));
    return document;
}
