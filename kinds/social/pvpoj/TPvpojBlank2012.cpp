/*
 * Handles the 2012 sheet, where the total premium is entered and only the deduction is computed.
 * Handlers added to the inherited ones check the length of the variable symbol and tidy the page
 * after loading. For a cancelling report, saving and loading mirror each other: empty
 * compensations are stored as zeros, and a loaded pair of zeros is shown as empty fields. Both
 * happen only if the period names a section in ZeroedWhenEmpty.
 */
#include "kinds/social/pvpoj/TPvpojBlank2012.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

namespace {

constexpr int SymbolLength = 10;
// The length of the old symbols that the authority no longer takes here.
constexpr int OldSymbolLength = 8;

} // namespace

const QString TPvpojBlank2012::BasicRateMessage =
    QStringLiteral("Pro zaměstnavatele se základní procentní sazbou (kód 1) musí být položka %s nulová.");

const TPvpojPeriod& TPvpojBlank2012::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2012"));
}

void TPvpojBlank2012::AddHandlers(TBlankHandlers& handlers)
{
    TPvpojBlank2013::AddHandlers(handlers);
    handlers.Add("edtVSTextToData", TTextToDataEvent([this](QObject*, const QString& name, const QString&,
                                                            QString& data, QString& error) {
                     VariableSymbolToData(name, data, error);
                 }));
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { AfterLoadData(); }));
}

void TPvpojBlank2012::Compute()
{
    ComputeDeduction();
}

bool TPvpojBlank2012::RegularOrCorrective()
{
    const TPvpojReportType type = ReportType();
    return type == TPvpojReportType::Regular || type == TPvpojReportType::Corrective;
}

// An empty symbol or one that already has an error is left alone, and 10 characters pass. With 8
// the period's remark is added in brackets, and the full stop goes on last so that it closes the
// message either way.
void TPvpojBlank2012::VariableSymbolToData(const QString& friendlyName, QString& data, QString& error) const
{
    if (data.isEmpty() || !error.isEmpty())
        return;
    if (data.size() > SymbolLength) {
        error = PureFormat(QStringLiteral("%s je delší než je požadovaná délka %d číslic."), friendlyName, SymbolLength);
    } else if (data.size() < SymbolLength) {
        error = PureFormat(QStringLiteral("%s je kratší než je požadovaná délka %d číslic"), friendlyName, SymbolLength);
        if (data.size() == OldSymbolLength)
            error = PureFormat(QStringLiteral("%s (%s)"), error, Period().ShortSymbolRemark);
        error += u'.';
    }
}

void TPvpojBlank2012::AfterLoadData()
{
    if (Period().ZeroedWhenEmpty.isEmpty() || ReportType() != TPvpojReportType::Cancelling)
        return;
    TBlankNumberEdit& compensations = Compensations();
    TBlankNumberEdit& half = HalfOfCompensations();
    // Both must be zero: a pair such as 0 and 5 is kept as loaded.
    if (compensations.GetValue() == u"0" && half.GetValue() == u"0") {
        compensations.SetValue(QString());
        half.SetValue(QString());
    }
}

void TPvpojBlank2012::AfterSaveData(const TXmlNode& report)
{
    // The inherited step may remove elements from a cancelling report, so the zeros are written
    // after it, and Create brings back a missing node.
    TPvpojBlank2013::AfterSaveData(report);
    const QString& zeroed = Period().ZeroedWhenEmpty;
    if (zeroed.isEmpty() || ReportType() != TPvpojReportType::Cancelling ||
        !Named<TBlankSection>(zeroed).GetMembers().IsEmpty())
        return;
    for (const char* path : {"nahradyMzdy/uhrnZuctovanychNahrad", "nahradyMzdy/polovinaZuctovanychNahrad"})
        XmlSelectNode(report, QLatin1String(path), TXmlSelectMode::Create).SetText(QStringLiteral("0"));
}

void TPvpojBlank2012::AfterVerifyData(TBlankReportList& reports)
{
    CheckPeriod(reports);
    // A report with no type ticked is checked here as well, which RegularOrCorrective() would
    // leave out.
    if (ReportType() != TPvpojReportType::Cancelling && RateKey() == u"1")
        WarnUnlessZero(reports, {&Compensations(), &HalfOfCompensations()}, BasicRateMessage);
}
