#pragma once

#include "filing/dictionaries/TXmlDictionary.h"
#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/bomes/TBomesBlank2014.h"
#include "kinds/tax/bomes/TBomesDocument2014.h"
#include "tests/kinds/tax/TaxPage.h"

// The kind as the suites make it, from the family's row but outside the kind
// list.
PureRef<TKindFactory> BomesTestKind();
// "<Pisemnost><DPZMB1>" + records + "</DPZMB1></Pisemnost>", loaded.
PureRef<TBomesDocument2014> LoadBomesDocument(const QString& records);
// A file's bytes, loaded.
PureRef<TBomesDocument2014> LoadBomesBytes(const QByteArray& bytes);

// The code lists of the tests: two offices and their workplaces, the
// representatives' codes and a kind of tax of each administrator.
const TXmlDictionary& BomesFixtureDictionary();

// The application's page on the fixture code lists, showing the document.
struct TBomesPage : TTaxPage<TBomesDocument2014, TBomesBlank2014>
{
    explicit TBomesPage(PureRef<TBomesDocument2014> document);
    explicit TBomesPage(const QString& records) : TBomesPage(LoadBomesDocument(records)) {}
};
