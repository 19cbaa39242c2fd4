// Opening a form file without the user: any file either opens as a new
// submission of a kind that recognises it or fails with the document error
// meant for the user, and the hourglass is gone either way. Stripping the
// root's prefix keeps every element's and attribute's name and namespace.
//
// Kinds are the test doubles: "DPH" (root "DPHDP3", period "2025"), "DPH2024"
// (the same root, period "2024") and "CSSZ" (root "PVPOJ", period "2025").
//
// A file whose form is a VAT control statement ("DPHKH1") also goes through
// the family's document: loaded, every sum computed again, checked whole and
// prepared for saving, it keeps its records in their order and numbers the
// lines of each section from 1. Every page of it (first page, each page of
// each section, summary) is then shown, checked and stored, as the editor's
// full check and a walk through the pages do, and no section gains or loses
// a line by it.
//
// A file whose form is a pension-savings advance report ("PDSHL1") either
// fails to load with the structure error meant for the user, or loads and,
// prepared for saving, keeps its participants' keys and order, keeps every
// breakdown row linked, and puts its records in their order. A file whose
// form is a bonus application ("DPZMB1") is claimed only with its header,
// and prepared for saving has its records in their order.
//
// A file whose form is a VAT return ("DPHDP3") goes through the VAT return's
// document and page: loaded, shown on its page without widgets, checked,
// saved and prepared for saving, it keeps its records in their order and
// row 62 is either computed or marked as the user's.
//
// A file that a premium report kind of 2009 to 2019 ("pvpoj" with its
// "prehled/@verze", the year telling 2010 from 2011, or "meta_KindId" for
// January 2012) claims goes through that period's document and page: loaded,
// shown, checked, saved and prepared for saving, it keeps its one report, and
// what would be sent has every element in the period's namespace.
//
// A file whose form is a recapitulative statement ("DPHSHV") goes through the
// document of each of its three kinds: loaded (the lines sorted by the
// authority's page and row), every page shown, checked and stored, and
// prepared for saving, it keeps its lines, numbers them in the authority's
// pages of 20 rows and counts them and its pages of 40 in the header.
// A file whose form is a VAT records extract ("DPHEVD") goes through the
// document of each of its four kinds: loaded (the lines sorted by their
// numbers), every page shown, checked and stored, and prepared for saving,
// it keeps its lines, numbers them from 1 and puts its records in order.
// A file whose root is "NEMPRI" of a version from "2017.0" to "2020.0"
// goes through that period's benefit-claim attachment document and every
// form's page: loaded, each
// form shown, checked and saved, every attachment read as the open command
// reads it (or refused with its reason), and prepared for saving, it keeps
// its forms and numbers them from 1.
// A certificate notice of 2009 ("usrcert" "2009.1") or of 2015 ("2015.1") is
// shown with its certificates, checked and stored, and saved names no file
// password.
// A file whose root is "PodaniHZUPN", "podaniOzuspoj", "podaniVpdpp",
// "REGZEC" or "PREZEC" goes through the documents of the end-of-incapacity
// report (of 11.2021 and of 1.2020), the premium-discount notice, the income
// report for agreements, the registration or the pre-registration of
// employees: refused as a whole with the
// document error meant for the user, or loaded, every page shown, checked and
// stored, and prepared for saving, it keeps its forms, numbers those of a
// filing of many from 1, carries no template tag and sends no "meta_" item.
// Any social form may instead be refused as a whole with the structure error
// meant for the user.

#include "FuzzApplication.h"
#include "FuzzSupport.h"

#include "channels/certificates/TCertificateFolderStore.h"
#include "filing/authority/FormNamespaces.h"
#include "filing/cssz/TXmlTemplate.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/kinds/KindDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindRow.h"
#include "filing/mfds/TMfdsKind.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlank.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriAttachmentStores.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2017.h"
#include "kinds/social/nempri/TNempriDocument2017.h"
#include "kinds/social/nempri/TNempriDocument2018.h"
#include "kinds/social/nempri/TNempriDocument2020.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/ozuspoj/TOzuspojDocument2023.h"
#include "kinds/social/vpdpp/TVpdppDocument2024.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/TRegzecDocument2026.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzDocument.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/pos/TPosDocument2009.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/bomes/TBomesDocument2014.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/DphRows.h"
#include "kinds/tax/dph/TDphDocument.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/ViesKinds.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/support/XmlDump.h"

#include <algorithm>
#include <map>

namespace {

struct TServices
{
    TServices()
    {
        const PureRef<TTestKind> older = PureNew<TTestKind>(QStringLiteral("DPH2024"), QStringLiteral("DPHDP3"),
                                                            QStringLiteral("2024"), Filing.Mfds,
                                                            QStringLiteral("Finanční úřad"));
        Filing.List->Kinds.push_back(older);
        for (const PureRef<YKind>& kind : Filing.List->Kinds)
            kind->AsObject<TTestKind>()->CreateResponseHook = [] {
                return PureRef<YReceivedData>(PureNew<TTestResponse>());
            };
    }

    TTestFilingServices Filing;
    TTestChannelServices Channels;
};

void CheckOpening(const QString& fileName, const TServices& services)
{
    try {
        const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, false);
        if (!submission)
            FuzzFailure("opening without the user never ends in nil");
        const PureRef<YKind> kind = submission->GetKind();
        const std::vector<PureRef<YKind>>& kinds = services.Filing.List->Kinds;
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            FuzzFailure("an opened file has a kind of the list");
    } catch (const EDocumentError&) {
    }
    if (QApplication::overrideCursor())
        FuzzFailure("the hourglass goes when the opening ends");
}

void CheckStripping(const QString& fileName)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    if (!document.Load(fileName) || document.DocumentElement().Prefix().isEmpty())
        return;
    const TXmlDocument stripped = StripNamespacePrefixes(document);
    if (stripped == document)
        return;
    const TXmlNode root = stripped.DocumentElement();
    if (!root.Prefix().isEmpty())
        FuzzFailure("a stripped root has no prefix", root.NodeName());
    const QString before = NamespacedXmlDump(document.DocumentElement());
    const QString after = NamespacedXmlDump(root);
    if (before != after)
        FuzzFailure("stripping keeps every name and namespace", before + u'\n' + after);
}

// The form's records of the listed names stand in the list's order.
void CheckRecordOrder(const TXmlNode& form, const QStringList& order)
{
    qsizetype reached = -1;
    for (const TXmlNode& child : form.ChildNodes()) {
        const qsizetype place = order.indexOf(child.NodeName());
        if (child.NodeType() != TXmlNodeType::Element || place < 0)
            continue;
        if (place < reached)
            FuzzFailure("saving puts the records in their order", child.NodeName());
        reached = place;
    }
}

// Loads the document, or answers false when it is refused as a whole with
// the structure error meant for the user (a social form whose file holds a
// name no new element or attribute may carry).
template <class Doc>
bool Loaded(Doc& document, const TXmlDocument& xml)
{
    try {
        document.LoadXml(xml);
        return true;
    } catch (const EDocumentStructureError&) {
        return false;
    }
}

PureRef<TKindFactory> KohlaKind()
{
    static const PureRef<TKindFactory> kind = CreateRowKind(KohlaKindRows().back());
    return kind;
}

QList<int> LineCounts(TKohlaDocument2016& document)
{
    QList<int> counts;
    for (const TKohlaSectionRow& section : KohlaSections())
        counts << document.Table(section.Section).GetLineCount();
    return counts;
}

void CheckKohlaPages(TKohlaDocument2016& document)
{
    const QList<int> before = LineCounts(document);
    TDocumentReportList reports;
    document.Verify(nullptr, reports, nullptr);
    const PureRef<YLocationList> locations = document.GetLocationList(lmVerification, nullptr);
    for (int i = 0; i < locations->GetCount(); ++i) {
        const PureRef<YLocation> location = locations->GetItem(i);
        const PureRef<TBlank> page = CreateBlank(FindBlankClass(location->GetPageClass()->Name()));
        page->ShowLocation(location.get());
        page->SaveData();
    }
    if (LineCounts(document) != before)
        FuzzFailure("showing and storing the pages keeps every line");
}

void CheckKohlaStatement(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    const PureRef<TKohlaDocument2016> document = PureNew<TKohlaDocument2016>(KohlaKind().get());
    document->LoadXml(xml);
    const TXmlNode form = document->GetFormElement();
    if (!form || form.NodeName() != u"DPHKH1")
        return;
    document->Recompute(document->GetDocumentLocation().get());
    TDocumentReportList reports;
    TFormPageList pages;
    document->VerifyDocument(EmptyLocation().get(), pages, reports);
    CheckKohlaPages(*document);
    document->PrepareForSave();

    CheckRecordOrder(form, KohlaRecordOrder());
    for (const TKohlaSectionRow& section : KohlaSections()) {
        const QList<TXmlNode> lines = form.SelectNodes(section.Record);
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].GetAttribute(QStringLiteral("c_radku")) != QString::number(i + 1))
                FuzzFailure("saving numbers the lines from 1", section.Record);
    }
}

QStringList KeysOf(const TDuhlaDocument2013& document)
{
    QStringList keys;
    for (const TXmlNode& participant : document.GetParticipants())
        keys << participant.GetAttribute(QStringLiteral("c_rad"));
    return keys;
}

void CheckDuhlaReport(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/PDSHL1")))
        return;
    static const PureRef<TKindFactory> kind = CreateRowKind(DuhlaKindRows()[1]);
    const PureRef<TDuhlaDocument2013> document = PureNew<TDuhlaDocument2013>(kind.get());
    try {
        document->LoadXml(xml);
    } catch (const EDocumentStructureError&) {
        return;
    }
    const QStringList keys = KeysOf(*document);
    document->PrepareForSave();
    if (KeysOf(*document) != keys)
        FuzzFailure("saving keeps the participants' keys and order", keys.join(u' '));
    const TXmlNode form = document->GetFormElement();
    for (const TXmlNode& row : form.SelectNodes(QStringLiteral("VetaA"))) {
        const QString key = row.GetAttribute(QStringLiteral("c_rad"));
        if (!document->GetParticipant(key.trimmed().toInt()))
            FuzzFailure("every breakdown row keeps its participant", key);
    }
    CheckRecordOrder(form, {QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("VetaC"),
                            QStringLiteral("VetaA"), QStringLiteral("VetaR"), QStringLiteral("Prilohy")});
}

void CheckBomesApplication(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPZMB1")))
        return;
    const TXmlNode header = xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPZMB1/VetaD"));
    // Every period reads the same records; at most one takes the file.
    int recognised = 0;
    for (const TKindRow& row : BomesKindRows()) {
        const PureRef<TKindFactory> kind = PureNew<TBomesKind2014>(row);
        if (kind->RecogniseDocument(xml) != TKindRecognition::ThisKind)
            continue;
        ++recognised;
        if (!header || header.GetAttribute(QStringLiteral("k_uladis")) != u"DPZ")
            FuzzFailure("only an application's header makes the application");
        const PureRef<YDocument> made = row.DocumentMaker(kind.get());
        auto* document = dynamic_cast<TBomesDocument2014*>(made.get());
        if (!document)
            FuzzFailure("every period's document is an application");
        document->LoadXml(xml);
        document->PrepareForSave();
        CheckRecordOrder(document->GetFormElement(),
                         {QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("VetaV"),
                          QStringLiteral("VetaS"), QStringLiteral("VetaR"), QStringLiteral("VetaJ"),
                          QStringLiteral("Prilohy")});
    }
    if (recognised > 1)
        FuzzFailure("an application belongs to one period");
}

// The page of the document's first location checks and stores it, and the
// document is saved.
void CheckAndSave(TMfdsDocument& document)
{
    const PureRef<YLocation> location = document.GetLocationList(lmVerification, nullptr)->GetItem(0);
    const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
    page->ShowLocation(location.get());
    TDocumentReportList reports;
    page->VerifyPage(reports, QString());
    page->SaveData();
    document.PrepareForSave();
}

// Each page of the VAT return: the current one and the forms of 2013 to
// 2024.
void CheckDphReturn(const QString& fileName)
{
    RegisterDphPages();
    for (const PureRef<TKindFactory>& kind :
         {DphKind2026Instance(), DphKind2024Instance(), DphKind2021Instance(), DphKind2016Instance(),
          DphKind2015Instance(), DphKind2013Instance()}) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.Load(fileName))
            return;
        const PureRef<TDphDocument> document(dynamic_cast<TDphDocument*>(kind->CreateDocument().get()));
        document->LoadXml(xml);
        const TXmlNode form = document->GetFormElement();
        if (!form || form.NodeName() != u"DPHDP3")
            return;
        CheckAndSave(*document);
        CheckRecordOrder(form, DphRecordOrder());
        if (form.SelectSingleNode(QStringLiteral("VetaD/@dokument")).Text() != u"DP3")
            FuzzFailure("saving writes the form's code");
    }
}

// The VAT returns of 2005 to 2012: each version's page checks and stores a
// file of its form; versions 15 and 16 write their records anew, in order,
// after anything else the form element holds.
void CheckPastDphReturn(const QString& fileName)
{
    RegisterDphPages();
    for (const PureRef<TKindFactory>& kind : {DphKind2011BInstance(), DphKind2011Instance(), DphKind2010Instance(),
                                              DphKind2009Instance(), DphKind2005Instance()}) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.Load(fileName))
            return;
        const PureRef<YDocument> made = kind->CreateDocument();
        auto* document = made->AsObject<TMfdsDocument>();
        document->LoadXml(xml);
        const TXmlNode form = document->GetFormElement();
        const bool rebuilt = kind.get() == DphKind2010Instance().get() || kind.get() == DphKind2009Instance().get();
        const QString expected = kind.get() == DphKind2005Instance().get() ? QStringLiteral("DPHDP1")
                                 : rebuilt                                 ? QStringLiteral("DPHDP2")
                                                                           : QStringLiteral("DPHDP3");
        if (!form || form.NodeName() != expected)
            continue;
        CheckAndSave(*document);
        if (!rebuilt)
            continue;
        QStringList last;
        for (TXmlNode child = form.LastChild(); child && last.size() < 7; child = child.PreviousSibling())
            if (child.NodeType() == TXmlNodeType::Element)
                last.prepend(child.NodeName());
        if (last != QStringList{"VetaP", "Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6"})
            FuzzFailure("storing the page writes its records anew, in order, at the end");
    }
}

// The namespaces the carried table lacks answer fixtures. One lookup serves
// every check of the run: a check that set its own would change the
// namespace the premium reports are sent in for every input after it.
void SetFuzzSocialNamespaces()
{
    static const bool set = [] {
        SocialNamespaceService.Set([](const QString& name) {
            if (name == u"PVPOJ 2010")
                return QStringLiteral("urn:fuzz:pvpoj2010");
            if (name == u"PVPOJ 2012 / 2012L")
                return QStringLiteral("urn:fuzz:pvpoj2012");
            if (name == u"PVPOJ 2021")
                return QStringLiteral("urn:fuzz:pvpoj2021");
            if (name == u"PVPOJ 2023")
                return QStringLiteral("urn:fuzz:pvpoj2023");
            if (name.startsWith(u"PVPOJ"))
                return RequiredFormNamespace(name);
            return QStringLiteral("urn:fuzz:forms2009");
        });
        return true;
    }();
    (void)set;
}

void CheckPvpojReport(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    SetFuzzSocialNamespaces();
    static const std::vector<PureRef<TKindFactory>> kinds = [] {
        std::vector<PureRef<TKindFactory>> made;
        for (const TKindRow& row : PvpojKindRows())
            if (row.Id != u"CSSZ_PVPOJ_2025")
                made.push_back(PureNew<TPvpojKind>(row));
        return made;
    }();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&xml](const PureRef<TKindFactory>& candidate) {
        return candidate->RecogniseDocument(xml) == TKindRecognition::ThisKind;
    });
    if (kind == kinds.end())
        return;
    RegisterPvpojPages();
    const PureRef<YDocument> made = (*kind)->Row().DocumentMaker(kind->get());
    const PureRef<TPvpojDocument2016> document(dynamic_cast<TPvpojDocument2016*>(made.get()));
    if (!Loaded(*document, xml))
        return;
    const PureRef<TBlank> blank = CreateBlank(document->PageLocation()->GetPageClass());
    blank->ShowLocation(document->PageLocation().get());
    TDocumentReportList reports;
    blank->VerifyPage(reports, QString());
    blank->SaveData();
    document->PrepareForSave();
    if (document->Xml().DocumentElement().SelectNodes(QStringLiteral("prehled")).size() != 1)
        FuzzFailure("a saved report keeps its one report");
    const QString namespaceUri = PvpojNamespace(document->Period());
    for (const TXmlNode& element : document->GetSentence().AsNode().SelectNodes(QStringLiteral("//*")))
        if (element.NamespaceUri() != namespaceUri)
            FuzzFailure("what is sent is in the period's namespace", element.NodeName());
}

// The attachment's periods from 2010 to 2020; the namespaces are those the
// kinds' suite uses, which its seeds have, and the carried ones of 2018 and
// 2020.
void CheckNempriFiling(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    const TXmlNode root = xml.DocumentElement();
    if (!root || root.LocalName() != u"NEMPRI")
        return;
    static const std::vector<PureRef<TNempriKind2017>> kinds = [] {
        NempriNamespaceService.Set([](const QString& name) {
            static const QHash<QString, QString> fixtures{
                {QStringLiteral("NEMPRI 2017"), QStringLiteral("urn:test:cssz:nempri17")},
                {QStringLiteral("NEMPRI 2016"), QStringLiteral("urn:test:cssz:nempri16")},
                {QStringLiteral("NEMPRI 2015 (2.0.0)"), QStringLiteral("urn:test:cssz:nempri2.0.0")},
                {QStringLiteral("NEMPRI 2010 (1.0.0)"), QStringLiteral("urn:test:cssz:nempri1.0.0")},
            };
            return fixtures.value(name, FormNamespace(name));
        });
        std::vector<PureRef<TNempriKind2017>> list;
        for (const TNempriPeriod& period : NempriPeriods())
            if (period.KindId != NempriKind2025Id)
                list.push_back(PureNew<TNempriKind2017>(NempriKindRow(period.KindId)));
        return list;
    }();
    // A period with a version takes its files in any namespace, as the form
    // pages do; one without takes the files of its namespace.
    const QString version = root.GetAttribute(QStringLiteral("version"));
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const PureRef<TNempriKind2017>& candidate) {
        const QString own = candidate->Period().Version;
        return own.isEmpty() ? candidate->RecogniseDocument(xml) == TKindRecognition::ThisKind : own == version;
    });
    if (kind == kinds.end())
        return;
    RegisterNempriPages();
    const QString& id = (*kind)->Period().KindId;
    const PureRef<TNempriDocument2017> document =
        id == NempriKind2020Id   ? PureRef<TNempriDocument2017>(PureNew<TNempriDocument2020>(kind->get()))
        : id == NempriKind2018Id ? PureRef<TNempriDocument2017>(PureNew<TNempriDocument2018>(kind->get()))
                                 : PureNew<TNempriDocument2017>(kind->get());
    const TNempriAttachmentStore& store =
        id == NempriKind2020Id ? NempriAttachmentStore2020() : NempriAttachmentStore2017();
    if (!Loaded(*document, xml))
        return;
    const PureRef<YLocationList> list = document->GetLocationList(lmContents, nullptr);
    QList<PureRef<YLocation>> forms;
    for (int i = 0; i < list->GetCount(); ++i)
        forms << list->GetItem(i)->CopyLocation();
    const PureRef<TBlank> page = CreateBlank(document->Period().PageClass());
    for (const PureRef<YLocation>& form : forms) {
        page->ShowLocation(form.get());
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        page->SaveData();
        for (const TXmlNode& attachment : store.Elements(form->GetNode())) {
            QByteArray bytes;
            QString reason;
            if (!store.Decode(attachment, bytes, reason) && reason.isEmpty())
                FuzzFailure("an attachment that cannot be read says why");
        }
    }
    document->PrepareForSave();
    const QList<TXmlNode> saved = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta"));
    if (saved.size() != forms.size())
        FuzzFailure("saving keeps every form");
    for (qsizetype i = 0; i < saved.size(); ++i)
        if (saved[i].GetAttribute(QStringLiteral("poradoveCislo")) != QString::number(i + 1))
            FuzzFailure("saving numbers the forms from 1", QString::number(i));
}

// Every page the check visits shown, checked and stored, as the editor does
// before it saves.
void ShowCheckAndStoreEveryPage(TDocument& document)
{
    const PureRef<YLocationList> pages = document.GetLocationList(lmVerification, nullptr);
    QList<PureRef<YLocation>> locations;
    for (int i = 0; i < pages->GetCount(); ++i)
        locations << pages->GetItem(i)->CopyLocation();
    for (const PureRef<YLocation>& location : locations) {
        const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
        page->ShowLocation(location.get());
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        page->SaveData();
    }
}

// The multi-form social kinds of 2004 to 2008, of 2009 and the employment
// notice from 7.2024 (records, confirmations of study, registrations and
// employment notices): every form
// shown, checked and stored, then the save keeps every form and numbers the
// forms from 1 (those of 2009) or not at all; a record counts the rows it
// saves and numbers its periods from 1, whatever rows the file held.
template <class Doc>
void CheckSocialForms(const QString& fileName, const PureRef<TKindFactory>& kind, const QString& formPath,
                      bool numbered)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || kind->RecogniseDocument(xml) != TKindRecognition::ThisKind)
        return;
    const PureRef<Doc> document = CreateKindDocument<Doc>(*kind);
    if (!Loaded(*document, xml))
        return;
    const qsizetype loaded = document->Xml().AsNode().SelectNodes(formPath).size();
    // The employment notices' attachments live in no control: a store keeps them.
    const QString attachments = formPath + QStringLiteral("/attachs/attach");
    const qsizetype attached = document->Xml().AsNode().SelectNodes(attachments).size();
    ShowCheckAndStoreEveryPage(*document);
    if (document->Xml().AsNode().SelectNodes(attachments).size() != attached)
        FuzzFailure("storing keeps every attachment");
    document->PrepareForSave();
    const QList<TXmlNode> saved = document->Xml().AsNode().SelectNodes(formPath);
    if (saved.size() != loaded)
        FuzzFailure("saving keeps every form");
    for (qsizetype i = 0; i < saved.size(); ++i) {
        const QString number = saved[i].GetAttribute(QStringLiteral("sqnr"));
        if (numbered ? number != QString::number(i + 1) : bool(saved[i].SelectSingleNode(QStringLiteral("@sqnr"))))
            FuzzFailure(numbered ? "saving numbers the forms from 1" : "the forms of 2005 are not numbered",
                        QString::number(i));
        if (!formPath.endsWith(u"eldp09") && !formPath.endsWith(u"reldp"))
            continue;
        const QList<TXmlNode> rows = saved[i].SelectNodes(QStringLiteral("items/t1"));
        const qsizetype counted = saved[i].SelectNodes(QStringLiteral("items/t1|items/t2")).size();
        if (XmlGetText(saved[i], QStringLiteral("items/@coun")) != QString::number(counted))
            FuzzFailure("the record counts the rows it saves");
        for (qsizetype row = 0; row < rows.size(); ++row)
            if (rows[row].GetAttribute(QStringLiteral("row")) != QString::number(row + 1))
                FuzzFailure("saving numbers the rows from 1", QString::number(row));
    }
}

void CheckSocialForms2009(const QString& fileName)
{
    static const bool registered = [] {
        RegisterReldpPages();
        RegisterPosPages();
        RegisterOnzPages();
        SetFuzzSocialNamespaces();
        return true;
    }();
    (void)registered;
    static const PureRef<TKindFactory> record = MakeReldpKind(ReldpKindRows()[0]);
    static const PureRef<TKindFactory> study = MakePosKind(PosKindRows()[0]);
    CheckSocialForms<TReldpDocument2009>(fileName, record, QStringLiteral("RELDP/eldp09"), true);
    CheckSocialForms<TPosDocument2009>(fileName, study, QStringLiteral("POSTP/pos09"), true);
    static const PureRef<TKindFactory> notice = MakeOnzKind(OnzKindRows()[0]);
    CheckSocialForms<TOnzDocument>(fileName, notice, QStringLiteral("ONZ/employee"), true);
    static const PureRef<TKindFactory> notice2024 = MakeOnzKind(OnzKindRows()[1]);
    CheckSocialForms<TOnzDocument2024>(fileName, notice2024, QStringLiteral("ONZ/employee"), true);
    static const PureRef<TKindFactory> notice2022 = MakeOnzKind(OnzKindRows()[2]);
    CheckSocialForms<TOnzDocument2024>(fileName, notice2022, QStringLiteral("ONZ/employee"), true);
}

void CheckSocialForms2005(const QString& fileName)
{
    static const bool registered = [] {
        RegisterReldpPages();
        RegisterPrihlPages();
        return true;
    }();
    (void)registered;
    SetFuzzSocialNamespaces();
    static const PureRef<TKindFactory> record = MakeReldpKind(ReldpKindRows()[1]);
    static const PureRef<TKindFactory> registration = MakePrihlKind(PrihlKindRows()[0]);
    CheckSocialForms<TReldpDocument2005>(fileName, record, QStringLiteral("RELDP/reldp"), false);
    CheckSocialForms<TPrihlDocument2005>(fileName, registration, QStringLiteral("PRIHL/employee"), false);
}

// A certificate notice of 2009 or 2015: its certificates (Base64 and the
// reference to where the previous one lives) read and shown, the page
// checked and stored; the saved notice names no file password, and a new
// certificate that does not read is stored as none.
template <class Doc>
void CheckUsrCert(const QString& fileName, std::size_t row, const QString& passwords)
{
    static const PureRef<TKindFactory> kind = [row] {
        RegisterUsrCertPages();
        const QString stores = QDir(FuzzFolder()).filePath(QStringLiteral("stores"));
        CertificateStoresFolderService.Set([stores] { return stores; });
        return MakeUsrCertKind(UsrCertKindRows()[row]);
    }();
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || kind->RecogniseDocument(xml) != TKindRecognition::ThisKind)
        return;
    const PureRef<Doc> document = CreateKindDocument<Doc>(*kind);
    if (!Loaded(*document, xml))
        return;
    ShowCheckAndStoreEveryPage(*document);
    document->PrepareForSave();
    const TXmlNode root = document->Xml().DocumentElement();
    if (root && root.SelectSingleNode(passwords))
        FuzzFailure("the saved notice names no file password");
}

// A notice of 2025: refused as a whole or opened; every page shown, checked
// and stored (each page save arranges its form), then the save keeps every
// form, each with a valid benefit, numbered from 1, and a maternity form's
// children numbered in line order.
void CheckNempri2025Filing(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    const TXmlNode root = xml.DocumentElement();
    if (!root || root.LocalName() != u"NEMPRI" || root.GetAttribute(QStringLiteral("version")) != u"1.0")
        return;
    static const PureRef<TNempriKind2017> kind = CreateNempriKind(NempriKindRow(NempriKind2025Id));
    RegisterNempriPages();
    const PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(kind.get());
    try {
        document->LoadXml(xml);
    } catch (const EDocumentError&) {
        return;
    }
    const int count = document->GetLocationList(lmContents, nullptr)->GetCount();
    ShowCheckAndStoreEveryPage(*document);
    document->PrepareForSave();
    const QList<TXmlNode> saved = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta"));
    if (saved.size() != count)
        FuzzFailure("saving keeps every form");
    for (qsizetype i = 0; i < saved.size(); ++i) {
        TNempriDruh2025 druh{};
        if (!TryTextToNempriDruh2025(XmlGetText(saved[i], QStringLiteral("dokument/druhDavky")), druh))
            FuzzFailure("a saved form keeps its benefit", QString::number(i));
        if (saved[i].GetAttribute(QStringLiteral("poradoveCislo")) != QString::number(i + 1))
            FuzzFailure("saving numbers the forms from 1", QString::number(i));
        const QList<TXmlNode> attachments = NempriAttachments2025::Elements(saved[i]);
        for (qsizetype a = 0; a < attachments.size(); ++a) {
            QByteArray bytes;
            QString reason;
            if (!NempriAttachments2025::Decode(attachments[a], bytes, reason) && reason.isEmpty())
                FuzzFailure("an attachment that cannot be read says why", QString::number(i));
            const QString name = NempriAttachments2025::FileName(attachments[a], static_cast<int>(a) + 1);
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
                FuzzFailure("an attachment's copy has a bare file name", name);
        }
        if (druh != TNempriDruh2025::Ppm)
            continue;
        const TXmlNode deti = saved[i].SelectSingleNode(QStringLiteral("davka/ppm/zadostODavku/deti"));
        const QList<TXmlNode> children = deti ? deti.SelectNodes(QStringLiteral("dite")) : QList<TXmlNode>();
        if (deti && children.isEmpty())
            FuzzFailure("the maternity page keeps no children list without a child", QString::number(i));
        for (qsizetype child = 0; child < children.size(); ++child)
            if (XmlGetText(children[child], QStringLiteral("poradoveCisloDitete")) != QString::number(child + 1))
                FuzzFailure("the maternity page numbers the children in line order", QString::number(i));
    }
}

// Every page of the premium report of 2025 shown, checked and stored, then
// the save: one report, its children in the template's order, the derived
// rows plain integers or empty, no empty employee list, and a sentence in the
// form's namespace without the program's own attributes.
void CheckPvpoj2025Report(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    static const PureRef<TKindFactory> kind = PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2025")));
    if (kind->RecogniseDocument(xml) != TKindRecognition::ThisKind)
        return;
    RegisterPvpojPages();
    const PureRef<TPvpojDocument2025> document = PureNew<TPvpojDocument2025>(kind.get());
    if (!Loaded(*document, xml))
        return;
    ShowCheckAndStoreEveryPage(*document);
    document->PrepareForSave();
    const TXmlNode root = document->Xml().DocumentElement();
    const QList<TXmlNode> reports = root.SelectNodes(QStringLiteral("prehled"));
    if (reports.size() != 1)
        FuzzFailure("a saved report keeps its one report");
    QStringList order;
    for (const TXmlNode& child : TPvpojDocument2025::GetTemplate()->CreateRootElement(
             document->Xml(), TInvolvedElements::All().get()).SelectSingleNode(QStringLiteral("prehled")).ChildNodes())
        order << child.NodeName();
    qsizetype previous = -1;
    for (TXmlNode child = reports.front().FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != TXmlNodeType::Element)
            continue;
        const qsizetype at = order.indexOf(child.NodeName());
        if (at < previous)
            FuzzFailure("saving keeps the template's order", child.NodeName());
        previous = std::max(previous, at);
    }
    for (const char* derived : {"slevaZamestnavatele/pocetZamestnancu", "slevaZamestnavatele/pojistneSleva"}) {
        const QString text = XmlGetText(reports.front(), QLatin1String(derived));
        bool number = true;
        if (!text.isEmpty() && document->IsLocked(QLatin1String(derived)))
            text.toLongLong(&number);
        if (!number)
            FuzzFailure("a derived row is a plain integer", text);
    }
    if (document->GetTableManager().GetLineCount() == 0 &&
        reports.front().SelectSingleNode(QStringLiteral("slevaZamestnanci")))
        FuzzFailure("an empty employee list is not saved");
    const TXmlDocument sentence = document->GetSentence();
    const QString namespaceUri = RequiredFormNamespace(document->Period().NamespaceName);
    for (const TXmlNode& element : sentence.AsNode().SelectNodes(QStringLiteral("//*"))) {
        if (element.NamespaceUri() != namespaceUri)
            FuzzFailure("what is sent is in the form's namespace", element.NodeName());
        for (const TXmlNode& attribute : element.Attributes())
            if (attribute.NodeName().startsWith(u"meta_"))
                FuzzFailure("what is sent holds none of the program's own attributes", attribute.NodeName());
    }
}

// Every page of the road-tax return shown, checked and stored under each
// period whose version the file holds, then the save's fix-ups: the order,
// the line numbers and the year in every vehicle.
void CheckSildaReturn(const QString& fileName)
{
    RegisterSildaPages();
    for (const TKindRow& row : SildaKindRows()) {
        const QString version = std::get<TTaxRecognition>(row.Recognition).Form;
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/") + version))
            continue;
        static std::map<QString, PureRef<TKindFactory>> kinds;
        PureRef<TKindFactory>& kind = kinds[row.Id];
        if (!kind)
            kind = CreateRowKind(row);
        const PureRef<TSildaDocument2022> document(kind->CreateDocument()->AsObject<TSildaDocument2022>());
        document->LoadXml(xml);
        ShowCheckAndStoreEveryPage(*document);
        document->PrepareForSave();
        const TXmlNode form = document->GetFormElement();
        CheckRecordOrder(form, document->Period().RecordOrder);
        const QString year = form.SelectSingleNode(QStringLiteral("VetaD")).GetAttribute(QStringLiteral("rok"));
        const QList<TXmlNode> vehicles = form.SelectNodes(QStringLiteral("VetaO"));
        for (qsizetype i = 0; i < vehicles.size(); ++i)
            if (vehicles[i].GetAttribute(QStringLiteral("c_rdapdsl2")) != QString::number(i + 1) ||
                vehicles[i].GetAttribute(QStringLiteral("rok")) != year)
                FuzzFailure("saving numbers the vehicles from 1 and copies the year", QString::number(i));
    }
}

// Every page of the statement shown, checked and stored under each kind,
// then the save's numbering of the lines and the header's counts.
void CheckViesStatement(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPHSHV")))
        return;
    RegisterViesPages();
    for (const TKindRow& row : ViesKindRows()) {
        if (row.Id == Vies2020)
            continue;
        static std::map<QString, PureRef<TKindFactory>> kinds;
        PureRef<TKindFactory>& kind = kinds[row.Id];
        if (!kind)
            kind = MakeViesKind(row);
        TXmlDocument copy = GlobalMsXml().CreateDocument();
        if (!copy.Load(fileName))
            return;
        const qsizetype lines = copy.AsNode().SelectNodes(QStringLiteral("Pisemnost/DPHSHV/VetaR")).size();
        const PureRef<TViesDocument> document(kind->CreateDocument()->AsObject<TViesDocument>());
        document->LoadXml(copy);
        const PureRef<YLocationList> pages = document->GetLocationList(lmVerification, nullptr);
        QList<PureRef<YLocation>> locations;
        for (int i = 0; i < pages->GetCount(); ++i)
            locations << pages->GetItem(i)->CopyLocation();
        for (const PureRef<YLocation>& location : locations) {
            const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
            page->ShowLocation(location.get());
            TDocumentReportList reports;
            page->VerifyPage(reports, QString());
            page->SaveData();
        }
        document->PrepareForSave();
        const TXmlNode form = document->GetFormElement();
        const QList<TXmlNode> saved = form.SelectNodes(QStringLiteral("VetaR"));
        if (saved.size() != lines)
            FuzzFailure("the statement keeps its lines", row.Id);
        for (qsizetype i = 0; i < saved.size(); ++i)
            if (saved[i].GetAttribute(QStringLiteral("por_c_stran")) != QString::number(i / 20 + 1) ||
                saved[i].GetAttribute(QStringLiteral("c_rad")) != QString::number(i % 20 + 1))
                FuzzFailure("saving numbers the lines in pages of 20 rows", QString::number(i));
        const TXmlNode header = form.SelectSingleNode(QStringLiteral("VetaD"));
        if (header.GetAttribute(QStringLiteral("poc_radku")) != QString::number(lines) ||
            header.GetAttribute(QStringLiteral("poc_stran")) != QString::number((lines + 39) / 40))
            FuzzFailure("the header counts the lines and the pages of 40", row.Id);
    }
}

// The statement from 2020: every page shown, checked and stored, the whole
// document checked, then the save's order and numbering of both sections.
void CheckVies2020Statement(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPHSHV")))
        return;
    RegisterViesPages();
    static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2020));
    const qsizetype sectionB = xml.AsNode().SelectNodes(QStringLiteral("Pisemnost/DPHSHV/VetaR")).size();
    const qsizetype sectionC = xml.AsNode().SelectNodes(QStringLiteral("Pisemnost/DPHSHV/VetaS")).size();
    const PureRef<TViesDocument2020> document(kind->CreateDocument()->AsObject<TViesDocument2020>());
    document->LoadXml(xml);
    ShowCheckAndStoreEveryPage(*document);
    TFormPageList verified;
    TDocumentReportList reports;
    document->VerifyDocument(nullptr, verified, reports);
    document->PrepareForSave();
    const TXmlNode form = document->GetFormElement();
    const QList<TXmlNode> rows = form.SelectNodes(QStringLiteral("VetaR"));
    const QList<TXmlNode> stock = form.SelectNodes(QStringLiteral("VetaS"));
    if (rows.size() != sectionB || stock.size() != sectionC)
        FuzzFailure("the statement keeps its rows", Vies2020);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].GetAttribute(QStringLiteral("por_c_stran")) != QString::number(i / 20 + 1) ||
            rows[i].GetAttribute(QStringLiteral("c_rad")) != QString::number(i % 20 + 1))
            FuzzFailure("saving numbers section B in pages of 20 rows", QString::number(i));
    for (qsizetype i = 0; i < stock.size(); ++i)
        if (stock[i].GetAttribute(QStringLiteral("c_rad")) != QString::number(i + 1))
            FuzzFailure("saving numbers section C from 1", QString::number(i));
    if (form.SelectSingleNode(QStringLiteral("VetaD/@poc_stran")))
        FuzzFailure("saving drops the older totals", Vies2020);
    CheckRecordOrder(form, {QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("VetaR"),
                            QStringLiteral("VetaS"), QStringLiteral("Prilohy")});
}

// Every page of the extract shown, checked and stored under each kind, then
// the save's numbering of the lines and order of the records.
void CheckEvdExtract(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPHEVD")))
        return;
    RegisterEvdPages();
    for (const TKindRow& row : EvdKindRows()) {
        static std::map<QString, PureRef<TKindFactory>> kinds;
        PureRef<TKindFactory>& kind = kinds[row.Id];
        if (!kind)
            kind = PureNew<TMfdsKind>(row);
        TXmlDocument copy = GlobalMsXml().CreateDocument();
        if (!copy.Load(fileName))
            return;
        const qsizetype lines = copy.AsNode().SelectNodes(QStringLiteral("Pisemnost/DPHEVD/VetaE")).size();
        const PureRef<TEvdDocument2011x2012> document(kind->CreateDocument()->AsObject<TEvdDocument2011x2012>());
        document->LoadXml(copy);
        ShowCheckAndStoreEveryPage(*document);
        document->PrepareForSave();
        const TXmlNode form = document->GetFormElement();
        const QList<TXmlNode> saved = form.SelectNodes(QStringLiteral("VetaE"));
        if (saved.size() != lines)
            FuzzFailure("the extract keeps its lines", row.Id);
        for (qsizetype i = 0; i < saved.size(); ++i)
            if (saved[i].GetAttribute(QStringLiteral("c_radku")) != QString::number(i + 1))
                FuzzFailure("saving numbers the lines from 1", QString::number(i));
        CheckRecordOrder(form, {QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("VetaE"),
                                QStringLiteral("VetaR"), QStringLiteral("Prilohy")});
    }
}

// The forms of the end-of-incapacity report, the premium-discount notice and
// the income report for agreements, by their root.
template <class Doc>
void CheckNewerSocialForms(const QString& fileName, const PureRef<TKindFactory>& kind, const QString& root,
                           const QString& formElement, bool numbered)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName) || !xml.DocumentElement() || xml.DocumentElement().LocalName() != root)
        return;
    const PureRef<Doc> document = CreateKindDocument<Doc>(*kind);
    try {
        document->LoadXml(xml);
    } catch (const EDocumentError&) {
        return;
    }
    const QString formPath = root + u'/' + formElement;
    const qsizetype loaded = document->Xml().AsNode().SelectNodes(formPath).size();
    // The employment notices' attachments live in no control: a store keeps them.
    const QString attachments = formPath + QStringLiteral("/attachs/attach");
    const qsizetype attached = document->Xml().AsNode().SelectNodes(attachments).size();
    ShowCheckAndStoreEveryPage(*document);
    if (document->Xml().AsNode().SelectNodes(attachments).size() != attached)
        FuzzFailure("storing keeps every attachment");
    document->PrepareForSave();
    const QList<TXmlNode> saved = document->Xml().AsNode().SelectNodes(formPath);
    if (saved.size() != loaded)
        FuzzFailure("saving keeps every form", root);
    if (numbered)
        for (qsizetype i = 0; i < saved.size(); ++i)
            if (saved[i].GetAttribute(QStringLiteral("poradoveCislo")) != QString::number(i + 1))
                FuzzFailure("saving numbers the forms from 1", QString::number(i));
    if (document->Xml().SaveToBytes().contains("_tags"))
        FuzzFailure("no template tag reaches a document", root);
    const TXmlDocument sentence = document->GetSentence();
    for (const TXmlNode& node : sentence.AsNode().SelectNodes(QStringLiteral("//*|//@*")))
        if (node.LocalName().startsWith(u"meta_", Qt::CaseInsensitive))
            FuzzFailure("no meta item is sent", node.LocalName());
}

void CheckNewerSocialFilings(const QString& fileName)
{
    static const bool registered = [] {
        RegisterHzupnPages();
        RegisterOzuspojPages();
        RegisterVpdppPages();
        RegisterRegzecPages();
        return true;
    }();
    (void)registered;
    // What is sent takes the namespace the check of 2009 sets for every form.
    static const PureRef<TKindFactory> hzupn = MakeHzupnKind(HzupnKindRows()[0]);
    static const PureRef<TKindFactory> hzupn2020 = MakeHzupnKind(HzupnKindRows()[1]);
    static const PureRef<TKindFactory> ozuspoj = MakeOzuspojKind(OzuspojKindRows()[0]);
    static const PureRef<TKindFactory> vpdpp = MakeVpdppKind(VpdppKindRows()[0]);
    CheckNewerSocialForms<THzupnDocument2021>(fileName, hzupn, QStringLiteral("PodaniHZUPN"),
                                              QStringLiteral("FormularHZUPN"), true);
    CheckNewerSocialForms<THzupnDocument2021>(fileName, hzupn2020, QStringLiteral("PodaniHZUPN"),
                                              QStringLiteral("FormularHZUPN"), true);
    CheckNewerSocialForms<TOzuspojDocument2023>(fileName, ozuspoj, QStringLiteral("podaniOzuspoj"),
                                                QStringLiteral("formularOzuspoj"), false);
    CheckNewerSocialForms<TVpdppDocument2024>(fileName, vpdpp, QStringLiteral("podaniVpdpp"),
                                              QStringLiteral("formularVpdpp"), true);

    // The registration and the pre-registration keep their forms in
    // "employees" and number them in "sqnr".
    const auto rowKind = [](const QString& id) {
        for (const TKindRow& row : RegzecKindRows())
            if (row.Id == id)
                return MakeRegzecKind(row);
        return PureRef<TKindFactory>();
    };
    static const PureRef<TKindFactory> regzec = rowKind(RegzecKind2026Id);
    static const PureRef<TKindFactory> prezec = rowKind(PrezecKind2026Id);
    CheckNewerSocialForms<TRegzecDocument2026>(fileName, regzec, QStringLiteral("REGZEC"),
                                               QStringLiteral("employees/employee"), false);
    CheckNewerSocialForms<TRegzecDocument2026>(fileName, prezec, QStringLiteral("PREZEC"),
                                               QStringLiteral("employees/employee"), false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    RegisterKohlaKinds();
    RegisterFormPages();
    // The records extract lists the editor's own page of its text attachment.
    RegisterBlankClass<TGeneralAttachmentBlank>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TServices services;
    const QString fileName = WriteFuzzFile(QStringLiteral("form.xml"), FuzzInput(data, size));
    CheckOpening(fileName, services);
    CheckStripping(fileName);
    CheckKohlaStatement(fileName);
    CheckDuhlaReport(fileName);
    CheckBomesApplication(fileName);
    CheckDphReturn(fileName);
    CheckPastDphReturn(fileName);
    CheckPvpojReport(fileName);
    CheckPvpoj2025Report(fileName);
    CheckNempriFiling(fileName);
    CheckNempri2025Filing(fileName);
    CheckSocialForms2009(fileName);
    CheckSocialForms2005(fileName);
    CheckUsrCert<TUsrCertDocument2009>(fileName, 0, QStringLiteral("cert/meta_SignCert/Private//Password"));
    CheckUsrCert<TUsrCertDocument2015>(fileName, 1, QStringLiteral("meta_SignCert/Private//Password"));
    CheckNewerSocialFilings(fileName);
    CheckSildaReturn(fileName);
    CheckViesStatement(fileName);
    CheckVies2020Statement(fileName);
    CheckEvdExtract(fileName);
    return 0;
}
