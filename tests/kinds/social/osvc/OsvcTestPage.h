#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/osvc/TOsvcBlank2007.h"
#include "kinds/social/osvc/TOsvcDocument2005.h"

#include <QStringList>

// The kinds as the suite makes them, from the family's rows but outside the
// kind list, by year: 2005, 2006 or 2007.
PureRef<TKindFactory> OsvcTestKind(int year);
// A new overview of the year.
PureRef<TOsvcDocumentBase2005> NewOsvcOverview(int year);
// A file's text, loaded as an overview of the year.
PureRef<TOsvcDocumentBase2005> LoadOsvcOverview(int year, const QString& text);
// The text of an element or attribute below "OSVC/prehledosvc"; "(none)" when
// it is missing.
QString FormValue(const TOsvcDocumentBase2005& document, const QString& path);

// An overview's page, built without widgets and showing the form, as the
// editor shows it.
struct TOsvcTestPage
{
    explicit TOsvcTestPage(PureRef<TOsvcDocumentBase2005> overview);

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    // Types text into a field as the user does: the page computes afterwards.
    void Type(const QString& field, const QString& text);
    // Ticks or clears a mark, then the page computes as after a click.
    void Tick(const QString& mark, bool checked = true);
    // A field's text without the blanks between thousands.
    QString Text(const QString& field);
    // The page's reports as "<control>: <text>"; errors marked "E: ".
    QStringList Reports();

    PureRef<TOsvcDocumentBase2005> Overview;
    PureRef<TOsvcBlank2007> Blank;
};
