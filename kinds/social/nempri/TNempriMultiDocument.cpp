/*
 * Reads the office and the subject from the first form by a path from the root, while a form's
 * location is captioned from its own node. CreateFormLocation and IsForm belong together: the page
 * class, the form node and the empty page path set by the one are what the other tests, so they
 * must change together.
 */
#include "kinds/social/nempri/TNempriMultiDocument.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "foundation/xml/MsXml.h"

QString TNempriMultiDocument::FirstFormValue(const QString& path) const
{
    // For example "dokument/kodOSSZ" is read from "NEMPRI/datovaVeta/dokument/kodOSSZ".
    return ReadValue(QStringLiteral("NEMPRI/") + FormElement + u'/' + path);
}

bool TNempriMultiDocument::IsForm(YLocation* location)
{
    const TXmlNode node = location->GetNode();
    // The node is tested before its name is read, so a location without one is simply no form.
    return location->GetPageClass() == FormPageClass() && node && node.LocalName() == FormElement &&
           location->GetPagePath().GetText().isEmpty();
}

void TNempriMultiDocument::CreateFormLocation(const TXmlNode& form, YLocation* location)
{
    location->SetDocument(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(FormPageClass());
    location->SetNode(form);
    location->GetPagePath().Clear();
    // With one name missing, trimming drops the joining space; with both missing it leaves an
    // empty text, which selects the fallback caption.
    const QString caption = QString(XmlGetText(form, QStringLiteral("pojistenec/prijmeni")) + u' ' +
                                    XmlGetText(form, QStringLiteral("pojistenec/jmeno")))
                                .trimmed();
    location->SetCaption(caption.isEmpty() ? QStringLiteral("Prázdný formulář") : caption);
}

QString TNempriMultiDocument::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"),
                                        FirstFormValue(QStringLiteral("dokument/kodOSSZ")), QString(),
                                        QStringLiteral("OSSZ %1:s"));
}

QString TNempriMultiDocument::GetSubjectName()
{
    return FirstFormValue(QStringLiteral("zamestnani/nazevZamestnavatel"));
}

QString TNempriMultiDocument::GetSubjectId()
{
    return FirstFormValue(QStringLiteral("zamestnani/VSZamestnavatel"));
}

void TNempriMultiDocument::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    value = GetSubjectId().trimmed();
}
