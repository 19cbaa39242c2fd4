/*
 * Builds the reports and the form page that the suite works on. A report starts as an empty
 * document of a kind, then either gets its template through InitNew or a parsed text through
 * LoadXml; it needs one of the two before a page is put over it. The page object then creates the
 * blank that belongs to the report's location, and typing, ticking and checking all go through
 * that blank's named fields.
 */
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/KindDocument.h"
#include "formengine/TBlankMark.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"

#include <QDate>
#include <map>

namespace {

// A null reference fails the same way as a wrong class, because dynamic_cast gives null for both.
template <class T, class U>
PureRef<T> CastRef(const PureRef<U>& ref)
{
    T* raw = dynamic_cast<T*>(ref.get());
    if (!raw)
        throw EPureError(QStringLiteral("The premium report's suite got an object of another class."));
    return PureRef<T>(raw);
}

// The document returned holds nothing yet; the caller must follow with InitNew or LoadXml.
PureRef<TPvpojDocument2016> MakeReport(int row)
{
    RegisterPvpojKinds();
    return CreateKindDocument<TPvpojDocument2016>(*PvpojTestKind(row));
}

} // namespace

PureRef<TKindFactory> PvpojTestKindOf(const QString& kindId)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // The index operator inserts an empty reference for a new id. Should making the kind throw,
    // that empty entry stays and the next call tries again.
    PureRef<TKindFactory>& kind = kinds[kindId];
    if (!kind)
        kind = PureNew<TPvpojKind>(PvpojKindRow(kindId));
    return kind;
}

PureRef<TPvpojDocument2016> NewPvpojReportOf(const QString& kindId)
{
    RegisterPvpojKinds();
    auto report = CreateKindDocument<TPvpojDocument2016>(*PvpojTestKindOf(kindId));
    report->InitNew();
    return report;
}

PureRef<TPvpojDocument2016> LoadPvpojReportOf(const QString& kindId, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test report is no XML."));
    RegisterPvpojKinds();
    auto report = CreateKindDocument<TPvpojDocument2016>(*PvpojTestKindOf(kindId));
    report->LoadXml(xml);
    return report;
}

PureRef<TKindFactory> PvpojTestKind(int row)
{
    // These objects are separate from those of PvpojTestKindOf, so asking both functions for the
    // 2016 kind gives two different factories.
    static const std::array<PureRef<TKindFactory>, 2> kinds{
        PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2016"))),
        PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2015")))};
    // A negative row becomes a huge index in the cast, so at() throws for it just as it does for
    // 2.
    return kinds.at(static_cast<std::size_t>(row));
}

PureRef<TPvpojDocument2016> NewPvpojReport(int row)
{
    PureRef<TPvpojDocument2016> report = MakeReport(row);
    report->InitNew();
    return report;
}

PureRef<TPvpojDocument2016> LoadPvpojReport(int row, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test report is no XML."));
    PureRef<TPvpojDocument2016> report = MakeReport(row);
    report->LoadXml(xml);
    return report;
}

QString ReportValue(const TPvpojDocument2016& document, const QString& path)
{
    // The path is relative to the root's "prehled" child. An element that is present but empty
    // gives an empty string, not "(none)".
    const TXmlNode node = document.Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled/") + path);
    return node ? node.Text() : QStringLiteral("(none)");
}

TPvpojTestPage::TPvpojTestPage(PureRef<TPvpojDocument2016> report) : Report(std::move(report))
{
    RegisterPvpojKinds();
    // The report's own location decides the page class, so the report must be filled before this.
    // The parameter has been moved from; only the member may be used here.
    Blank = CastRef<TPvpojBlank2016>(CreateBlank(Report->PageLocation()->GetPageClass()));
    Blank->ShowLocation(Report->PageLocation().get());
}

void TPvpojTestPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    edit.SetText(text);
    // The order follows a user's edit: the text is in place, then the edit is announced, then it
    // is committed.
    edit.WindowTextEdited();
    edit.CommitEdit();
}

void TPvpojTestPage::Tick(const QString& mark)
{
    Field<TBlankMark>(mark).SetChecked(true);
}

QStringList TPvpojTestPage::Reports()
{
    TDocumentReportList reports;
    Blank->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

void TPvpojTestPage::FillRegularFrom2019(int month, int year)
{
    Type(QStringLiteral("edtMesic"), QString::number(month));
    Type(QStringLiteral("edtRok"), QString::number(year));
    Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    Tick(QStringLiteral("mrkRadny"));
    Type(QStringLiteral("edtNazev"), QStringLiteral("Modrá louka s.r.o."));
    Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QStringLiteral("10001"));
    Type(QStringLiteral("edtPojistneZamestanance"), QStringLiteral("651"));
    // Looked up without Field, which would throw, because only some layouts have this mark.
    if (auto* no = Blank->Box().findChild<TBlankMark*>(QStringLiteral("mrkUplatneniSnizeniVymerovacihoZakladuN")))
        no->Click();
    if (Blank->Box().findChild<TBlankCustomEdit*>(QStringLiteral("edtOdectyPocetZamestnancu"))) {
        Type(QStringLiteral("edtOdectyPocetZamestnancu"), QStringLiteral("2"));
        Type(QStringLiteral("edtOdectyUhrnOdecitanychKarantennichPrispevku"), QStringLiteral("1500"));
    }
    // For December 2020 this goes from 1.12.2020 to 1.1.2021 and ends at 10.1.2021.
    const QDate after = QDate(year, month, 1).addMonths(1).addDays(9);
    Type(QStringLiteral("edtDatumVyplneni"), after.toString(QStringLiteral("d.M.yyyy")));
}
