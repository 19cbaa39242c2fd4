#pragma once

#include <QString>

class TDocument;
class TPureObjectClass;
class TXmlNode;
class YLocationList;

// The root of a VAT return's contents: the form element on the page class,
// captioned with the kind's title. Nothing without a form element.
void AddDphFormLocation(TDocument& document, const TXmlNode& form, const TPureObjectClass* pageClass,
                        YLocationList* list);

// The text of a form type ("dapdph_forma") as the code list holds it, blanks
// kept ("řádné / opravné"); empty for "B", for an empty key and for a key
// the list lacks.
QString DphFormTypeText(const QString& formType);
