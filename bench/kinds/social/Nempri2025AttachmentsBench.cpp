// The attachments page of the notice of 2025. A 2 MB file added through the
// page (read, Base64, inserted, the form arranged and shown again) beside
// encoding the same bytes and setting one text node through the XML helpers;
// and a form holding nine 2 MB attachments saved by the page after one
// comment changed, beside the same change through the XML helpers. Each on a
// sickness form and on a long-term care form with its three tables filled;
// and a care form's "Strana 2" saved after one field changed (a page save
// arranges the whole form, attachments included).

#include "filing/document/TLocationList.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriAttachments.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times attachment work on one form, once through the form's pages and once directly on the XML
// nodes. Form() puts the filing's text together from a benefit part and a number of attachments,
// and TAttachFiling loads it and shows its attachments page. The page benchmarks then add a file
// or change a field and save, while their counterparts make the same change with XmlSelectNode.
// Filings are built before the timed loops. The adding benchmarks undo their change in paused
// time, and the saving ones write a different text from one round to the next.
constexpr qint64 FileSize = 2097152;

QByteArray Bytes()
{
    QByteArray bytes(FileSize, Qt::Uninitialized);
    // A repeating pattern of 251 bytes: the first are 0, 131 and 11 (262 - 251). As 251 is prime,
    // each run of 251 bytes holds every value from 0 to 250 once.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) % 251);
    return bytes;
}

// The form's benefit and its davka, up to where the attachments follow: a
// sickness form, or a long-term care form with the event marks and a line in
// each of its date-range tables.
QString Davka(const char* druh)
{
    // Any name other than DLO gives the sickness form. Both texts close dokument and leave davka
    // open; Form() closes it after them.
    if (qstrcmp(druh, "DLO") != 0)
        return QStringLiteral("<druhDavky>NEM</druhDavky></dokument><davka><nem/>");
    const QString davka = QStringLiteral(
        "<druhDavky>DLO</druhDavky></dokument><davka><dlo><dloVznik>true</dloVznik><dloTrvani>false</dloTrvani>"
        "<dloUkonceni>true</dloUkonceni><zadostODavku><pecovalVeDnech>%1</pecovalVeDnech></zadostODavku>"
        "<podkladyProVyplatDavky><seznamRozvrhuSmen>%1</seznamRozvrhuSmen><seznamPraceVeDnech>%1"
        "</seznamPraceVeDnech><pracovniVolno>%1</pracovniVolno></podkladyProVyplatDavky></dlo>");
    // One arg call fills all four places marked %1, so each table gets the same single range.
    return davka.arg(QStringLiteral("<obdobi><od>2025-04-01</od><do>2025-04-04</do></obdobi>"));
}

QString Form(int attachments, const QString& davka)
{
    // Base64 turns the 2,097,152 bytes into 2,796,204 characters, so nine attachments add about 25
    // million characters to the form.
    const QString base64 = QString::fromLatin1(Bytes().toBase64());
    QString prilohy;
    for (int i = 1; i <= attachments; ++i)
        prilohy += QStringLiteral("<priloha><nazev>sken%1</nazev><typ>application/pdf</typ><komentar>Sken %1"
                                  "</komentar><base64data>%2</base64data></priloha>")
                       .arg(i)
                       .arg(base64);
    // Without attachments the prilohy element is left out altogether, so the first attachment
    // added also has to create it.
    if (attachments > 0)
        prilohy = QStringLiteral("<prilohy coun=\"%1\">%2</prilohy>").arg(attachments).arg(prilohy);
    // The two-argument arg fills both places in one pass, so a percent sign inside the inserted
    // texts would not be taken for another place.
    return QStringLiteral("<NEMPRI version=\"1.0\"><datovaVeta><dokument><kodOSSZ>220</kodOSSZ>%1</davka>%2"
                          "</datovaVeta></NEMPRI>")
        .arg(davka, prilohy);
}

// Holds a loaded filing with the attachments page of its first form on display. The members are
// destroyed in reverse order, so the page goes before the location and the document it was shown
// from.
struct TAttachFiling
{
    TAttachFiling(int attachments, const char* druh) : TAttachFiling(Form(attachments, Davka(druh))) {}
    explicit TAttachFiling(const QString& file)
    {
        RegisterNempriKinds();
        // Static, so every filing of the run shares one kind. The registration above has to come
        // before its first creation.
        static const PureRef<TNempriKind2017> kind = CreateNempriKind(NempriKindRow(NempriKind2025Id));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(file);
        Document = PureNew<TNempriDocument2025>(kind.get());
        Document->LoadXml(xml);
        const PureRef<YLocation> form = Document->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
        const PureRef<YLocationList> pages = Document->GetLocationList(lmContents, form.get());
        // The attachments page is taken as the last of the form's pages, so a page added after it
        // would break this choice. The copy is kept as a member because ShowLocation gets only a
        // bare pointer.
        Location = pages->GetItem(pages->GetCount() - 1)->CopyLocation();
        Page = PureNew<TNempriAttachBlank2025>();
        Page->ShowLocation(Location.get());
    }
    PureRef<TNempriDocument2025> Document;
    PureRef<YLocation> Location;
    PureRef<TNempriAttachBlank2025> Page;
};

// The file lives as long as the folder object, which deletes its contents when destroyed. The
// caller must keep the folder while it uses the path.
QString WrittenFile(const QTemporaryDir& folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sken.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Bytes());
    return path;
}

void BM_Nempri2025AddAttachment(benchmark::State& state, const char* druh)
{
    const QTemporaryDir folder;
    const QString path = WrittenFile(folder);
    TAttachFiling filing(0, druh);
    for (auto _ : state) {
        filing.Page->AddAttachmentFile(0, path);
        state.PauseTiming();
        // Brings the form back to no attachments outside the measured time; otherwise every round
        // would add another 2 MB. The removal goes straight to the XML, so the page is shown again
        // to match it.
        NempriAttachments2025::Remove(filing.Location->GetNode(), 0);
        filing.Page->ShowLocation(filing.Location.get());
        state.ResumeTiming();
    }
}
// The macro passes the last argument on to the function as druh, and the middle one becomes part
// of the benchmark's name.
BENCHMARK_CAPTURE(BM_Nempri2025AddAttachment, nem, "NEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nempri2025AddAttachment, dlo, "DLO")->Unit(benchmark::kMillisecond);

void BM_Nempri2025AddAttachmentXmlHelpers(benchmark::State& state, const char* druh)
{
    const QTemporaryDir folder;
    const QString path = WrittenFile(folder);
    TAttachFiling filing(0, druh);
    const TXmlNode form = filing.Location->GetNode();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the file cannot be read");
        // The form has no prilohy element at this point, so Create has to make the whole path
        // before the text is set.
        XmlSelectNode(form, QStringLiteral("prilohy/priloha/base64data"), TXmlSelectMode::Create)
            .SetText(QString::fromLatin1(file.readAll().toBase64()));
        state.PauseTiming();
        // Removes the whole element, so the next round creates the path again instead of replacing
        // a text.
        RemoveNode(form, QStringLiteral("prilohy"));
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Nempri2025AddAttachmentXmlHelpers, nem, "NEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nempri2025AddAttachmentXmlHelpers, dlo, "DLO")->Unit(benchmark::kMillisecond);

void BM_Nempri2025SaveNineAttachments(benchmark::State& state, const char* druh)
{
    TAttachFiling filing(9, druh);
    auto& comment = filing.Page->Named<TBlankTextEdit>(QStringLiteral("edtKomentar"));
    int round = 0;
    for (auto _ : state) {
        // The counter gives each round a new text, "Komentář 1", then "Komentář 2", so every save
        // has a real change to store.
        comment.SetText(QStringLiteral("Komentář %1").arg(++round));
        filing.Page->SaveData();
    }
}
BENCHMARK_CAPTURE(BM_Nempri2025SaveNineAttachments, nem, "NEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nempri2025SaveNineAttachments, dlo, "DLO")->Unit(benchmark::kMillisecond);

void BM_Nempri2025SaveNineAttachmentsXmlHelpers(benchmark::State& state, const char* druh)
{
    TAttachFiling filing(9, druh);
    const TXmlNode form = filing.Location->GetNode();
    int round = 0;
    for (auto _ : state)
        XmlSelectNode(form, QStringLiteral("prilohy/priloha/komentar"), TXmlSelectMode::Create)
            .SetText(QStringLiteral("Komentář %1").arg(++round));
}
BENCHMARK_CAPTURE(BM_Nempri2025SaveNineAttachmentsXmlHelpers, nem, "NEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nempri2025SaveNineAttachmentsXmlHelpers, dlo, "DLO")->Unit(benchmark::kMillisecond);

// Ends with davka still open, as the texts from Davka() do, because Form() adds the closing tag.
const QString OseDavka = QStringLiteral(
    "<druhDavky>OSE</druhDavky></dokument><davka><ose><oseVznik>true</oseVznik><oseTrvani>false</oseTrvani>"
    "<oseUkonceni>false</oseUkonceni><zadostODavku><odeDne>2025-03-10</odeDne><onemocnela>true</onemocnela>"
    "<osetrovanaOsoba><jmeno>Jakub</jmeno><prijmeni>Egner</prijmeni></osetrovanaOsoba></zadostODavku></ose>");

void BM_Nempri2025SaveOsePageNineAttachments(benchmark::State& state)
{
    TAttachFiling filing(Form(9, OseDavka));
    const PureRef<YLocation> form = filing.Document->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
    // Index 1 is the second page of the form, not the attachments page that TAttachFiling shows.
    // The form still carries its nine attachments while this page is saved.
    const PureRef<YLocation> location =
        filing.Document->GetLocationList(lmContents, form.get())->GetItem(1)->CopyLocation();
    const PureRef<TNempriOseBlank2025> page = PureNew<TNempriOseBlank2025>();
    page->ShowLocation(location.get());
    auto& surname = page->Named<TBlankTextEdit>(QStringLiteral("edtOsetrovanaOsobaPrijmeni"));
    int round = 0;
    for (auto _ : state) {
        // The increment and the remainder come before the addition: round 1 gives "Egnerb", round
        // 25 "Egnerz" and round 26 "Egnera". Neighbouring rounds never repeat a surname.
        surname.SetText(QStringLiteral("Egner%1").arg(QChar(u'a' + ++round % 26)));
        page->SaveData();
    }
}
BENCHMARK(BM_Nempri2025SaveOsePageNineAttachments)->Unit(benchmark::kMillisecond);

void BM_Nempri2025SaveOsePageNineAttachmentsXmlHelpers(benchmark::State& state)
{
    TAttachFiling filing(Form(9, OseDavka));
    // The same field and the same sequence of surnames as in the page benchmark, written straight
    // to the node.
    const TXmlNode form = filing.Location->GetNode();
    int round = 0;
    for (auto _ : state)
        XmlSelectNode(form, QStringLiteral("davka/ose/zadostODavku/osetrovanaOsoba/prijmeni"), TXmlSelectMode::Create)
            .SetText(QStringLiteral("Egner%1").arg(QChar(u'a' + ++round % 26)));
}
BENCHMARK(BM_Nempri2025SaveOsePageNineAttachmentsXmlHelpers)->Unit(benchmark::kMillisecond);

} // namespace
