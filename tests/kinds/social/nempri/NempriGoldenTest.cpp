#include "tests/kinds/social/GoldenFiles.h"
#include "filing/document/TLocationList.h"
#include "kinds/social/nempri/TNempriBlank2010.h"
#include "kinds/social/nempri/TNempriBlank2015.h"
#include "kinds/social/nempri/TNempriBlank2016.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "tests/kinds/social/nempri/Nempri2025Page.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/nempri/golden/");

// Saves the filing whose pages stored their forms and compares the saved
// file and the sentence with their golden files. What changes from build to
// build is left out: the provenance comment and the program's version in
// VENDOR.
void ExpectSavedAndSent(TNempriDocument2017& document, const QString& name)
{
    document.PrepareForSave();
    document.RemoveProvenanceComments(QStringLiteral("Editor"));
    if (TXmlNode vendor = document.Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
        vendor.RemoveAttribute(QStringLiteral("productVersion"));
    ExpectGoldenFile(document.Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".saved.xml"));
    ExpectGoldenFile(document.GetSentence().SaveToBytes(), GoldenFolder, name + QStringLiteral(".sentence.xml"));
}

// Saves a notice of 2025 whose forms were shown and compares it with its
// golden file, without what changes from run to run: the provenance comment,
// the program's version and the identity a shown form gets of its own.
void ExpectShownFormsSaved(TNempriDocument2025& document, const QString& name)
{
    ExpectGoldenFile(SavedNempri2025Bytes(document), GoldenFolder, name + QStringLiteral(".saved.xml"));
}

} // namespace

// A filing of three employees: each form opened, checked clean, shown and
// saved, it is saved in the authority's order, saved again it stays the same
// byte for byte, and what is sent is the same filing in the period's
// namespace.
TEST(NempriGolden, ThreeFormsSaveBackUnchangedAndSendInTheNamespace)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2017-three");
    // The file as another program writes it, then as this one saved it.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TNempriDocument2017> document =
            LoadNempriDocument(QString::fromUtf8(ReadGoldenFile(GoldenFolder + source)));
        ASSERT_EQ(NempriForms(*document).size(), 3u);
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            TNempriTestPage page(document, form);
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        ExpectSavedAndSent(*document, name);
    }
}

// A notice of 2025 with one form of each benefit, in reverse order and with
// its elements out of place: each form arranged as a page save leaves it,
// the filing is saved in the template's order, saved again it stays the same
// byte for byte, and the sentence is numbered for the authority without the
// program's own marks.
TEST(NempriGolden, SixBenefitsArrangeSaveBackUnchangedAndSendNumbered)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2025-six");
    const PureRef<TKindFactory> kind = CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025")));
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadBytes(ReadGoldenFile(GoldenFolder + source)));
        const PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(kind.get());
        document->LoadXml(xml);
        const PureRef<YLocationList> forms = document->GetLocationList(lmContents, nullptr);
        ASSERT_EQ(forms->GetCount(), 6);
        for (int i = 0; i < forms->GetCount(); ++i)
            document->ArrangeForm(forms->GetItem(i).get());
        document->PrepareForSave();
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(document->Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".saved.xml"));
        document->KeepOrderInMeta();
        const QByteArray sentence = document->GetSentence().SaveToBytes();
        ExpectGoldenFile(sentence, GoldenFolder, name + QStringLiteral(".sentence.xml"));
        EXPECT_TRUE(sentence.contains("<datovaVeta poradoveCislo=\"6\">"));
        EXPECT_FALSE(sentence.contains("meta_"));
    }
}

// One form of each benefit with a second page of this kind, filled on that
// page and saved: the filing is saved in the template's order, with the
// children numbered and the empty blocks gone; opened and saved again it
// stays the same byte for byte.
TEST(NempriGolden, SecondPagesFilledSaveInTheTemplatesOrderAndBackUnchanged)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2025-second");
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const bool fill = source == name + QStringLiteral(".xml");
        const PureRef<TNempriDocument2025> document =
            LoadNempri2025(QString::fromUtf8(ReadGoldenFile(GoldenFolder + source)));
        ASSERT_EQ(document->GetLocationList(lmContents, nullptr)->GetCount(), 4);
        {
            TNempri2025Page<TNempriNemBlank2025> page(document, 0);
            if (fill) {
                page.Tick(QStringLiteral("mrkNastupujePPMN"));
                page.Type(QStringLiteral("edtSpecSymbol"), QStringLiteral("2025"));
                page.Field<TBlankMemo>(QStringLiteral("mmDalsiSdeleni"))
                    .SetText(QStringLiteral("Neschopenka od 1. 6.\nMzda vyplácena k 15. dni."));
            }
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriVpmBlank2025> page(document, 1);
            if (fill) {
                page.Tick(QStringLiteral("mrkNastupujePPMN"));
                page.Type(QStringLiteral("edtKontaktniEmail"), QStringLiteral("mzdy@acme.cz"));
            }
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriPpmBlank2025> page(document, 2);
            if (fill) {
                page.Blank->Deti().Append();
                page.Type(QStringLiteral("edtDitePrijmeni"), QStringLiteral("Černý"));
                const TBlankTableLine& line = *page.Blank->Deti().Table().Lines().back();
                const QStringList texts{QStringLiteral("Černý"), QStringLiteral("ondřej"), QString(),
                                        QStringLiteral("02.06.2025")};
                int column = 0;
                for (TBlankItem* control : line.Controls.Items())
                    if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control)) {
                        edit->SetText(texts.at(column++));
                        edit->CommitEdit();
                    }
            }
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriOppBlank2025> page(document, 3);
            if (fill) {
                page.Blank->PraceVeDnech().Lines().Append();
                const TBlankTableLine& line = *page.Blank->PraceVeDnech().Lines().Table().Lines().back();
                const QStringList texts{QStringLiteral("07.07.2025"), QStringLiteral("08.07.2025")};
                for (int column = 0; column < 2; ++column) {
                    auto* edit = dynamic_cast<TBlankCustomEdit*>(line.Controls.Items().at(column));
                    edit->SetText(texts.at(column));
                    edit->CommitEdit();
                }
                page.Type(QStringLiteral("edtPracovniDobaPoslDenPD"), QStringLiteral("7,5"));
                page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QStringLiteral("3,255"));
            }
            page.Blank->SaveData();
        }
        ExpectShownFormsSaved(*document, name);
    }
}

// A long-term care form at its duration and end, filled on both of its pages
// (the three tables of page 3 each with a line) and given two more files on
// its attachments page: saved, the filing keeps the form in the template's
// order with its three attachments; opened and saved again it stays the same
// byte for byte.
TEST(NempriGolden, LongTermCareWithThreeAttachmentsSavesBackUnchanged)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2025-dlo");
    const auto fillLine = [](TNempriObdobiTableManager& manager, const QString& from, const QString& to) {
        manager.Lines().Append();
        const QStringList texts{from, to};
        const TBlankTableLine& line = *manager.Lines().Table().Lines().back();
        for (int column = 0; column < 2; ++column) {
            auto* edit = dynamic_cast<TBlankCustomEdit*>(line.Controls.Items().at(column));
            edit->SetText(texts.at(column));
            edit->CommitEdit();
        }
    };
    TestFolder files;
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const bool fill = source == name + QStringLiteral(".xml");
        const PureRef<TNempriDocument2025> document =
            LoadNempri2025(QString::fromUtf8(ReadGoldenFile(GoldenFolder + source)));
        ASSERT_EQ(document->GetLocationList(lmContents, nullptr)->GetCount(), 1);
        {
            TNempri2025Page<TNempriDloBlank2025> page(document, 0, 1);
            if (fill) {
                fillLine(page.Blank->PecovalVeDnech(), QStringLiteral("01.04.2025"), QStringLiteral("30.04.2025"));
            }
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriDlo2Blank2025> page(document, 0, 2);
            if (fill) {
                fillLine(page.Blank->RozvrhSmen(), QStringLiteral("01.04.2025"), QStringLiteral("04.04.2025"));
                fillLine(page.Blank->PraceVeDnech(), QStringLiteral("07.04.2025"), QStringLiteral("07.04.2025"));
                fillLine(page.Blank->PracovniVolno(), QStringLiteral("14.04.2025"), QStringLiteral("18.04.2025"));
                page.Tick(QStringLiteral("mrkMaVolnoA"));
                page.Type(QStringLiteral("edtDatumNavratDoPrace"), QStringLiteral("02.05.2025"));
                page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QStringLiteral("2,5"));
                page.Type(QStringLiteral("edtPracovniDobaPoslDenPD"), QStringLiteral("8"));
            }
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriAttachBlank2025> page(document, 0, -1);
            if (fill) {
                for (const auto& [file, bytes] : {std::pair{"Rozvrh směn.TXT", QByteArray("Po-Pá 6:00-14:00\n")},
                                                  std::pair{"souhlas.jpg", QByteArray("\xFF\xD8\xFF\xE0JFIF", 8)}}) {
                    const QString path = files.File(QString::fromUtf8(file));
                    QFile out(path);
                    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                    out.write(bytes);
                    out.close();
                    page.Blank->AddAttachmentFile(page.Blank->Named<TBlankDynamicTable>(QStringLiteral("tblAttachments"))
                                                      .GetLineCount(),
                                                  path);
                }
                const auto& table = page.Blank->Named<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
                ASSERT_EQ(table.GetLineCount(), 3);
                for (TBlankItem* control : table.Lines().at(1)->Controls.Items())
                    if (auto* comment = dynamic_cast<TBlankCustomEdit*>(control)) {
                        comment->SetText(QStringLiteral("Rozvrh na duben"));
                        comment->CommitEdit();
                    }
            }
            page.Blank->SaveData();
        }
        ExpectShownFormsSaved(*document, name);
    }
}

// One form of each older period, as another program writes it: shown on the
// period's sheets it reports only what the period always reports, it is
// saved in the period's order (the 2010 file has the employer before the
// claim), saved again it stays the same byte for byte, and it is sent in the
// period's namespace, with no version where the period has none.
TEST(NempriGolden, OlderPeriodsSaveBackUnchangedAndSendInTheirNamespace)
{
    const QString replaced = QStringLiteral("E: Tento formulář již nelze podávat, byl nahrazen novým vzorem. "
                                            "Aktualizujte účetní systém ve kterém formulář připravujete.");
    struct TCase
    {
        const char* Period;
        std::function<PureRef<TNempriBlank2017>()> Page;
        QStringList Reports;
    };
    const QList<TCase> cases = {
        {"2016", [] { return PureRef<TNempriBlank2017>(PureNew<TNempriBlank2016>()); }, {}},
        {"2015", [] { return PureRef<TNempriBlank2017>(PureNew<TNempriBlank2015>()); }, {replaced}},
        {"2010", [] { return PureRef<TNempriBlank2017>(PureNew<TNempriBlank2010>()); }, {replaced}},
    };
    for (const TCase& test : cases) {
        const QString name = QStringLiteral("CSSZ_NEMPRI_%1-one").arg(QLatin1String(test.Period));
        const PureRef<TKindFactory> kind = CreateNempriKind(NempriKindRow(name.section(u'-', 0, 0)));
        for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
            SCOPED_TRACE(source.toStdString());
            TXmlDocument xml = TXmlDocument::Create();
            ASSERT_TRUE(xml.LoadBytes(ReadGoldenFile(GoldenFolder + source)));
            const PureRef<TNempriDocument2017> document = PureNew<TNempriDocument2017>(kind.get());
            document->LoadXml(xml);
            TNempriTestPage page(document, 0, test.Page());
            EXPECT_EQ(page.Reports(), test.Reports);
            page.Blank->SaveData();
            ExpectSavedAndSent(*document, name);
        }
    }
}
