#pragma once

#include "filing/dictionaries/TXmlDictionary.h"
#include "formengine/TBlankCustomEdit.h"
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

#include <QStringList>

// The code lists the pages' tests use: two offices and their workplaces, the
// months, the representatives' codes and the marks of the assessment base.
const TXmlDictionary& DuhlaFixtureDictionary();

// Types text into a field as the user does: the field computes afterwards.
void TypeInto(TBlankCustomEdit& field, const QString& text);

// A page of a loaded report, built without widgets and showing a location of
// the report, as the editor shows it.
template <class Page>
struct TDuhlaPage
{
    TDuhlaPage(PureRef<TDuhlaDocument2013> document, const PureRef<YLocation>& location);

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    // The page's reports; errors marked "E: ".
    QStringList Reports();

    PureRef<TDuhlaDocument2013> Document;
    PureRef<Page> Blank;
};
