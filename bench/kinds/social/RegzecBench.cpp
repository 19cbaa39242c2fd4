// The registration of employees: the whole-document check of a filing of
// 1,500 forms (every form's four pages built without widgets, loaded and
// checked, then the forms compared) beside reading the fields its rules
// require through the XML helpers; and an answer of 1,500 registrations read
// with its receipt written, beside a bare libxml2 parse of the same answer and
// a bare concatenation of the same rows.

#include "bench/kinds/social/LargeFilingBench.h"
#include "channels/RegisterChannels.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/FilingFramework.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankCustomEdit.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/RegzecPageRules.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"
#include "kinds/social/regzec/TRegzecDocument2026.h"
#include "kinds/social/regzec/TRegzecReceiptPage2026.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"
#include "store/TPvsSubmission.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

constexpr int FormCount = 1500;

// The page registrations run once, inside the static's initialiser, before the kind is made. If no
// row matches, the exception leaves the static unset and the next call tries again.
const PureRef<TKindFactory>& Kind()
{
    static const PureRef<TKindFactory> kind = [] {
        RegisterRegzecPages();
        RegisterFormPages();
        for (const TKindRow& row : RegzecKindRows())
            if (row.Id == RegzecKind2026Id)
                return MakeRegzecKind(row);
        throw EPureError(QStringLiteral("No registration row."));
    }();
    return kind;
}

// Makes one form that differs from its neighbours in sequence number and name alone. Stepping by 3
// through 7 surnames takes them in the order 0, 3, 6, 2, 5, 1, 4, so seven forms in a row have
// seven different surnames, and the index in the first name keeps the full names distinct. The bno
// is the same in all forms.
QByteArray Form(int index)
{
    static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};
    return "<employee act=\"1\" dep=\"220\" dat=\"2026-01-05\" meta_sqnr=\"" + QByteArray::number(index + 1) +
           "\"><client bno=\"9004011236\"><name sur=\"" + QByteArray(Surnames[(index * 3) % 7]) + "\" fir=\"Jan" +
           QByteArray::number(index) +
           "\"/><birth dat=\"1990-04-01\" cit=\"Brno\" nam=\"Novák\" stat=\"CZ\"/><stat cnt=\"CZ\" mal=\"M\"/>"
           "<adr str=\"Dlouhá\" num=\"12\" cit=\"Brno\" pnu=\"60200\" cnt=\"CZ\"/><taxidrezid stat=\"CZ\"/></client>"
           "<comp nam=\"Stavby s.r.o.\" vs=\"1234567890\"/><job fro=\"2026-02-01\" rel=\"1\" relDetail=\"1\" "
           "contractplace=\"Brno\" cit=\"Brno\" municode=\"582786\" contractfro=\"2026-01-20\" sme=\"N\" relat=\"1\" "
           "workmode=\"1\" cont=\"N\"><prof clas=\"21411\"/><position name=\"Technik\" lead=\"N\"/></job>"
           "<pens early=\"N\" reducedAge=\"N\"/><insh cnr=\"111\"/><unemplcomp><pensionperiod fro=\"2020-01-01\" "
           "to=\"2025-12-31\"/></unemplcomp><fact highedu=\"M\"/><forinreg juris=\"N\"/></employee>";
}

// The filing's text is joined once and kept for the whole run. The lambda's return type matters:
// where Qt's string builder is switched on, + yields an object that refers to the local forms, and
// the conversion to QByteArray must happen before they are gone.
const QByteArray& LargeFiling()
{
    static const QByteArray file = []() -> QByteArray {
        QByteArray forms;
        for (int i = 0; i < FormCount; ++i)
            forms += Form(i);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><REGZEC><employees>" + forms + "</employees></REGZEC>";
    }();
    return file;
}

// Each call loads a new document from the shared text, so what one benchmark does to its document
// does not reach another.
PureRef<TRegzecDocument2026> Loaded()
{
    return LoadLargeFiling<TRegzecDocument2026>(Kind(), LargeFiling());
}

void BM_RegzecWholeCheck(benchmark::State& state)
{
    // The temporary document lives until the end of this full expression, and so through all the
    // passes run inside the call.
    RunWholeCheck(state, *Loaded());
}
BENCHMARK(BM_RegzecWholeCheck)->Unit(benchmark::kMillisecond);

// The paths of every field the required-fields table and the address groups
// read, of every form, through the XML helpers.
void BM_RegzecHelperReadsOfRequiredFields(benchmark::State& state)
{
    // The list is worked out once, on the first call, and is outside the timed loop. It goes from
    // the rule tables to control names, and from the names to the XPath each control holds.
    static const QStringList paths = [] {
        QStringList controls{QStringLiteral("cbxAct"), QStringLiteral("cbxJobRel"), QStringLiteral("cbxJobRelDetail"),
                             QStringLiteral("edtJobTo")};
        for (const TRegzecRequirement& line : RegzecRequirements2026())
            controls << line.Controls;
        for (const TRegzecAddressGroup& group : RegzecAddressGroups2026())
            controls << group.Street << group.Number << group.OrientationNumber << group.Municipality
                     << group.PostCode << group.Country << group.RuianCode;
        // An empty entry in a group names no control and must not be searched for. A control that
        // several rules mention would otherwise be read several times in each form.
        controls.removeAll(QString());
        controls.removeDuplicates();
        // A page's control by name gives its path; one page is built once.
        const PureRef<TBlank> page = CreateBlank(PureClassOf<TRegzecBlank2026>());
        // Every name in the tables must belong to a TBlankCustomEdit on this page, as the control
        // found is used at once. Only the path texts are kept; the page goes away when the lambda
        // ends.
        QStringList result;
        for (const QString& name : controls)
            result << page->Box().findChild<TBlankCustomEdit*>(name)->XPath();
        return result;
    }();
    const PureRef<TRegzecDocument2026> document = Loaded();
    for (auto _ : state) {
        // Adding up the lengths makes each of the texts needed. Getting the list of forms is part
        // of the timed pass.
        qsizetype read = 0;
        for (const TXmlNode& form : document->Forms())
            for (const QString& path : paths)
                read += XmlGetText(form, path).size();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_RegzecHelperReadsOfRequiredFields)->Unit(benchmark::kMillisecond);

// The sequence numbers run from 1, as they do in Form, so item 5 answers the form made with index
// 4. The identifier has three parts split by semicolons: the first item has
// 9004011236;1000000000;2026000000. The largest number, 2026001499, still fits a 32-bit int.
QByteArray AnswerBody()
{
    QByteArray items;
    for (int i = 0; i < FormCount; ++i)
        items += "<Item sqnr=\"" + QByteArray::number(i + 1) + "\" result=\"OK\" identifier=\"9004011236;" +
                 QByteArray::number(1000000000 + i) + ";" + QByteArray::number(2026000000 + i) + "\"/>";
    return "<Message xmlns=\"urn:cssz:answer\"><Header/><Body><ProcessingResult><Details>" + items +
           "</Details></ProcessingResult></Body></Message>";
}

// The text is built on the first call and then shared, so loading it into a reply does not include
// making it.
const QString& AnswerMessage()
{
    static const QString message =
        QStringLiteral("<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier><Function>submit"
                       "</Function></MessageDetails></Header><Body>%1</Body></GovTalkMessage>")
            .arg(QString::fromUtf8(AnswerBody()));
    return message;
}

// The channels and the filing framework the receipt reads, for the run.
void RegisterServices()
{
    // Both answer benchmarks call this, and the static makes the registrations run only once. The
    // folder is static too: the channels were given its path, and QTemporaryDir deletes the
    // directory when it is destroyed.
    static const bool registered = [] {
        static QTemporaryDir folder;
        RegisterRegzecKinds();
        RegisterFilingFramework();
        RegisterChannels(folder.path());
        return true;
    }();
    (void)registered;
}

void BM_RegzecAnswerReadAndReceiptWritten(benchmark::State& state)
{
    RegisterServices();
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(RegzecKind2026Instance().get());
    // The filing takes the same 1,500 forms the answer refers to, so its sequence numbers have
    // forms to meet.
    filing->GetDocument()->LoadXml(Loaded()->Xml());
    for (auto _ : state) {
        // The reply is new in each pass, but the filing is not: from the second pass on it already
        // holds the answer of the pass before.
        const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
        reply->LoadFromText(AnswerMessage());
        filing->ProcessResponse(reply.get());
        // The mode and the submission are set before WriteContent, which has nothing else passed
        // to it. The file name only gives the pass a result to hold on to.
        TRegzecReceiptPage2026 page;
        page.Mode = TReceiptMode::Screen;
        page.Submission = filing;
        page.WriteContent();
        benchmark::DoNotOptimize(page.FileName());
    }
}
BENCHMARK(BM_RegzecAnswerReadAndReceiptWritten)->Unit(benchmark::kMillisecond);

// The reading alone, for where the time of the two goes.
void BM_RegzecAnswerRead(benchmark::State& state)
{
    RegisterServices();
    // No forms are loaded here, so the filing has just the document CreateNew gave it. The time
    // left after subtracting this benchmark from the one above therefore covers that difference as
    // well as the receipt.
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(RegzecKind2026Instance().get());
    for (auto _ : state) {
        const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
        reply->LoadFromText(AnswerMessage());
        filing->ProcessResponse(reply.get());
        benchmark::DoNotOptimize(filing->GetResponse().get());
    }
}
BENCHMARK(BM_RegzecAnswerRead)->Unit(benchmark::kMillisecond);

// The same answer parsed by libxml2 alone and the same rows concatenated.
void BM_BareAnswerParseAndRows(benchmark::State& state)
{
    // The conversion to UTF-8 is done once, outside the loop, so the pass starts from bytes as a
    // bare parser would.
    const QByteArray message = AnswerMessage().toUtf8();
    for (auto _ : state) {
        xmlDocPtr parsed = xmlReadMemory(message.constData(), static_cast<int>(message.size()), nullptr, nullptr,
                                         XML_PARSE_NONET);
        // The rows are made from the loop's counter and not from the parsed tree, with the same
        // numbers as in AnswerBody: the last row has 1000001499 and 2026001499. The tree is built
        // and freed but not read.
        QString html;
        for (int i = 0; i < FormCount; ++i)
            html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;&nbsp;&nbsp;</td><td>%2</td><td>%3</td><td>%4</td></tr>\r\n")
                        .arg(HtmlEscape(QStringLiteral("Novák Jan%1").arg(i)), QStringLiteral("9004011236"),
                             QString::number(1000000000 + i), QString::number(2026000000 + i));
        xmlFreeDoc(parsed);
        benchmark::DoNotOptimize(html.size());
    }
}
BENCHMARK(BM_BareAnswerParseAndRows)->Unit(benchmark::kMillisecond);

} // namespace
