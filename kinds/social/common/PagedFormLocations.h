#pragma once

#include "filing/document/TDocument.h"

#include <functional>

class TCsszMultiDocument;

// The contents of a filing whose every form has its numbered pages ("Page1",
// "Page2", … captioned "Strana 1", "Strana 2", …) and an attachments page
// ("PageAttachments", "Přílohy") below it: below the root the forms at the
// XPath, a single one shown open; below a form's own location (isForm, no
// page path) its pages, the attachments page left out of printing.
void CollectPagedFormLocations(TCsszMultiDocument& document, const QString& formPath, int pageCount,
                               const std::function<bool(YLocation*)>& isForm, TLocationListMode mode,
                               YLocation* parent, YLocationList* list);
