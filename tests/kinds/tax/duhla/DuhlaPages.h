#pragma once

#include "filing/dictionaries/TXmlDictionary.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

// The code lists the pages' tests use: two offices and their workplaces, the
// months, the representatives' codes and the marks of the assessment base.
const TXmlDictionary& DuhlaFixtureDictionary();

// A page of a loaded report on the fixture code lists.
template <class Page>
struct TDuhlaPage : TTaxPage<TDuhlaDocument2013, Page>
{
    TDuhlaPage(PureRef<TDuhlaDocument2013> document, const PureRef<YLocation>& location)
        : TTaxPage<TDuhlaDocument2013, Page>(std::move(document), location, &RegisterDuhlaKinds, [](Page& page) {
              if constexpr (requires { page.SetDictionary(DuhlaFixtureDictionary()); })
                  page.SetDictionary(DuhlaFixtureDictionary());
          })
    {
    }
};
