#pragma once

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/TBlankCustomEdit.h"

#include <QStringList>

// A page of a loaded tax document, built without widgets and showing a
// location of the document, as the editor shows it: the page's reports are
// those the shown page gives.
template <class Doc, class Page>
struct TTaxPage
{
    // registerFamily makes the family's layouts known before the page is
    // built; prepare runs on the new page before it shows the location
    // (fixture code lists, say).
    template <class Prepare>
    TTaxPage(PureRef<Doc> document, const PureRef<YLocation>& location, void (*registerFamily)(), Prepare prepare)
        : Document(std::move(document)), Blank((registerFamily(), PureNew<Page>()))
    {
        prepare(*Blank);
        Blank->ShowLocation(location.get());
    }

    // A page that already shows a location of the document.
    TTaxPage(PureRef<Doc> document, PureRef<Page> shown) : Document(std::move(document)), Blank(std::move(shown)) {}

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }

    // The page's reports; errors marked "E: ".
    QStringList Reports()
    {
        TDocumentReportList reports;
        Blank->VerifyPage(reports, QString());
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
        return texts;
    }

    PureRef<Doc> Document;
    PureRef<Page> Blank;
};

// Types text into a field as the user does: the field computes afterwards.
inline void TypeInto(TBlankCustomEdit& field, const QString& text)
{
    field.SetText(text);
    field.WindowTextEdited();
    field.CommitEdit();
}
