#pragma once

#include "foundation/object/EDisplaingException.h"

// An error about a form document, shown to the user.
PURE_DISPLAYABLE_EXCEPTION(EDocumentError, EDisplaingException)
