/*
 * Creates, loads, lists and describes premium reports, steered by one period row chosen by the
 * kind's identifier. The row decides the template, the sections, the namespace and, unless a
 * derived class names its own, the page class. In memory the elements carry no namespace, so that
 * plain paths find them: LoadXml removes it and GetSentence applies the period's one to the
 * outgoing document. InitNew must put the root in place before it writes the date.
 */
#include "kinds/social/pvpoj/TPvpojDocument2016.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2016.h"

#include <QDate>

namespace {

const QString Report = QStringLiteral("pvpoj/prehled/");

// Drops leading zeros, so 03 becomes 3. Text that is no integer clears isNumber and yields 0, so
// the flag must be checked before the result is used.
QString PlainInteger(const QString& text, bool& isNumber)
{
    const int value = text.trimmed().toInt(&isNumber);
    return QString::number(value);
}

} // namespace

// Keeps a pointer to the row and no copy, so the row has to outlive the document.
TPvpojDocument2016::TPvpojDocument2016(TKindFactory* kind)
    : TCsszDocument(kind), FPeriod(&PvpojPeriod(kind->Row().Id))
{
    FFormType = FPeriod->EnvelopeType;
    FSenderMode = FPeriod->SenderMode;
    FMessageClass = QStringLiteral("CSSZ_PVPOJ");
}

const TPureObjectClass* TPvpojDocument2016::PageClass() const
{
    if (FPeriod->PageClass.isEmpty())
        return PureClassOf<TPvpojBlank2016>();
    // A row that names an unregistered class ends in an exception rather than in the default page.
    if (const TPureObjectClass* pageClass = FindBlankClass(FPeriod->PageClass))
        return pageClass;
    throw EPureError(PureFormat(QStringLiteral("The page class %s is not registered."), FPeriod->PageClass));
}

PureRef<TLocation> TPvpojDocument2016::PageLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->GetPagePath().SetText(QStringLiteral("Page"));
    location->SetCaption(Kind()->Title());
    location->SetPageClass(PageClass());
    location->SetNode(Xml().DocumentElement());
    return location;
}

// The parent's path tells the level: the root gets the page, the page gets one entry per section
// of the period, and another parent gets nothing. While there is no root element the list is left
// as it was.
void TPvpojDocument2016::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    const QString parentPath = parent->GetFullPath().GetText();
    PureRef<TLocation> page = PageLocation();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        if (mode == lmContents)
            page->SetFlags(LocationHasChildren | LocationExpanded);
        list->Add(page.get());
    } else if (parentPath == page->GetFullPath().GetText()) {
        for (const TPvpojSection& section : FPeriod->Sections) {
            // A section starts as a copy of the page's location and changes only path, caption and
            // flags; the flags are cleared because nothing is listed below a section.
            PureRef<TLocation> location = TLocation::CreateCopy(page.get());
            location->GetPagePath().AppendName(section.Name);
            location->SetCaption(section.Caption);
            location->SetFlags(0);
            list->Add(location.get());
        }
    }
}

QString TPvpojDocument2016::GetCaption()
{
    QString caption = TCsszDocument::GetCaption();
    const QString subtitle = GetSubtitle();
    if (FPeriod->CaptionWithSubtitle && !subtitle.isEmpty())
        caption += u' ' + subtitle;
    return caption;
}

// Month 03 and year 2020 in a report of type Z give "3/2020 - oprava". Unless both parts are
// numbers the period is left out.
QString TPvpojDocument2016::GetSubtitle()
{
    bool monthRead = false;
    bool yearRead = false;
    const QString month = PlainInteger(ReadValue(Report + QStringLiteral("obdobi/mesic")), monthRead);
    const QString year = PlainInteger(ReadValue(Report + QStringLiteral("obdobi/rok")), yearRead);
    QString subtitle = monthRead && yearRead ? month + u'/' + year : QString();
    const QString type = ReadValue(Report + QStringLiteral("@typPrehledu")).trimmed();
    if (type == u"Z")
        AppendDelimited(subtitle, QStringLiteral(" - "), QStringLiteral("oprava"));
    else if (type == u"S")
        AppendDelimited(subtitle, QStringLiteral(" - "), QStringLiteral("storno"));
    return subtitle;
}

QString TPvpojDocument2016::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"), ReadValue(Report + QStringLiteral("okres/kodOSSZ")),
                                        QString(), QStringLiteral("OSSZ %1:s"));
}

QString TPvpojDocument2016::GetSubjectName()
{
    return ReadValue(Report + QStringLiteral("zamestnavatel/nazev"));
}

QString TPvpojDocument2016::GetSubjectId()
{
    return ReadValue(Report + QStringLiteral("zamestnavatel/vs"));
}

void TPvpojDocument2016::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    value = GetSubjectId().trimmed();
}

void TPvpojDocument2016::InitNew()
{
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    if (FPeriod->TemplateIsDocument) {
        // A new report of these periods is exactly the template's text, its
        // declaration included: the provenance comment goes with the old DOM.
        if (!xml.LoadXml(LoadResourceText(FPeriod->Template, QStringLiteral("FILE"))))
            throw EXmlParseError(PureFormat(QStringLiteral("The template %s is no well-formed XML."), FPeriod->Template));
    } else if (FPeriod->TaggedTemplate) {
        xml.AsNode().AppendChild(TCsszTemplateDocument::Template(FPeriod->Template)
                                     .CreateRootElement(xml, TInvolvedElements::All().get()));
    } else {
        const TXmlDocument source = PvpojTemplate(*FPeriod);
        // The template belongs to another DOM document, so its root is imported as a deep copy
        // before it is appended.
        xml.AsNode().AppendChild(xml.ImportNode(source.DocumentElement(), true));
    }
    // The path starts at pvpoj, so it is selected from the document node once the root is in
    // place; Create adds the date element if it is absent.
    XmlSelectNode(xml.AsNode(), Report + FPeriod->DatePath, TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Changed(ChangeKeepsEdited);
}

void TPvpojDocument2016::LoadXml(const TXmlDocument& document)
{
    TCsszDocument::LoadXml(DocumentInNamespace(document, QString()));
}

TXmlDocument TPvpojDocument2016::GetSentence()
{
    return DocumentInNamespace(TCsszDocument::GetSentence(), PvpojNamespace(*FPeriod));
}
