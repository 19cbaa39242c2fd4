#pragma once

#include "filing/dictionaries/TXmlDictionary.h"

// The code lists of the two offices, read from the program's resources
// "MfdsDictionaryXml" (tax office) and "CsszDictionaryXml" (social-security
// office) on first use. A malformed resource raises its parse error there.
// For the GUI thread.
TXmlDictionary& MfdsDictionary();
TXmlDictionary& CsszDictionary();
