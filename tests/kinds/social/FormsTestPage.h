#pragma once

#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/KindDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "foundation/object/Exception.h"

#include <QStringList>
#include <vector>

// The social families of many forms of 2009 (records, confirmations of
// study) as their suites drive them: documents made by the listed kind, and
// a form's page built without widgets, as the editor shows it. Doc is the
// class the suite works with; the kind's row decides what is made.

// The carried namespace table has no value for these periods: the suites'
// kinds answer this fixture instead (SocialNamespaceService).
inline const QString SocialFormsTestNamespace = QStringLiteral("urn:test:cssz:forms2009");

template <class Doc>
PureRef<Doc> NewFormsDocument(const QString& kindId)
{
    auto* kind = dynamic_cast<TKindFactory*>(MasterKindList()->KindById(kindId).get());
    if (!kind)
        throw EPureError(QStringLiteral("No kind ") + kindId);
    return CreateKindDocument<Doc>(*kind);
}

template <class Doc>
PureRef<Doc> LoadFormsDocument(const QString& kindId, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    PureRef<Doc> document = NewFormsDocument<Doc>(kindId);
    document->LoadXml(xml);
    return document;
}

inline std::vector<PureRef<YLocation>> FormLocations(TDocument& document, TLocationListMode mode = lmContents,
                                                     YLocation* parent = nullptr)
{
    std::vector<PureRef<YLocation>> forms;
    const PureRef<YLocationList> list = document.GetLocationList(mode, parent);
    for (int i = 0; i < list->GetCount(); ++i)
        forms.push_back(list->GetItem(i)->CopyLocation());
    return forms;
}

inline QStringList ReportTexts(const TDocumentReportList& reports)
{
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

template <class Doc, class Blank>
struct TFormsTestPage
{
    explicit TFormsTestPage(PureRef<Doc> document, int form = 0) : Document(std::move(document))
    {
        Location = FormLocations(*Document).at(static_cast<std::size_t>(form));
        Page = PureNew<Blank>();
        Page->ShowLocation(Location.get());
    }

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Page->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    static void TypeInto(TBlankCustomEdit& edit, const QString& text)
    {
        edit.SetText(text);
        edit.WindowTextEdited();
        edit.CommitEdit();
    }
    void Type(const QString& field, const QString& text) { TypeInto(Field<TBlankCustomEdit>(field), text); }
    QStringList Reports()
    {
        TDocumentReportList reports;
        Page->VerifyPage(reports, QString());
        return ReportTexts(reports);
    }
    // The form's text at the path below it; "(none)" when missing.
    QString Value(const QString& path) const
    {
        const TXmlNode node = Location->GetNode().SelectSingleNode(path);
        return node ? node.Text() : QStringLiteral("(none)");
    }

    PureRef<Doc> Document;
    PureRef<YLocation> Location;
    PureRef<Blank> Page;
};
