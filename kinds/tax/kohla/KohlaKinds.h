#pragma once

#include "filing/kinds/TKind.h"
#include "foundation/object/PureStorage.h"

#include <span>

struct TKindRow;

// The two kinds of the VAT control statement, 2016 (periods up to 2023) and
// 2024 (periods from 2024): one document class, one set of pages and one
// action set, so each kind is a row.
std::span<const TKindRow> KohlaKindRows();

// The kinds as the kind list keeps them; the list is built on the first
// call. EDocumentError while the family is not registered.
PureRef<TKind> KohlaKind2016Instance();
PureRef<TKind> KohlaKind2024Instance();

// The VAT control statement family's one registration, which app/ and the
// cross-kind suite call: its rows, its page classes and its resources
// (layouts). Once per process.
void RegisterKohlaKinds();
