#pragma once

#include "filing/dictionaries/TXmlDictionary.h"
#include "kinds/tax/kohla/TKohlaHeaderBlank2016.h"
#include "tests/kinds/tax/kohla/KohlaTestKinds.h"

#include <QStringList>

// The code lists the first page's tests use: two offices, their workplaces
// (one cancelled), and short copies of the statement's own lists.
const TXmlDictionary& FixtureDictionary();

// The first page of a loaded statement, built without widgets, as the
// editor shows it: the page's reports are those the shown page gives.
struct TKohlaHeaderPage
{
    explicit TKohlaHeaderPage(const QString& records, const QString& kind = Kohla2016);
    explicit TKohlaHeaderPage(PureRef<TKohlaDocument2016> document);

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Page->Box().findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The first page has no ") + name);
        return *field;
    }
    QStringList Reports();

    PureRef<TKohlaDocument2016> Document;
    PureRef<TKohlaHeaderBlank2016> Page;
};
