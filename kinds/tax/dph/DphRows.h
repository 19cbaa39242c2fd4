#pragma once

#include <QStringList>

// The output tax of rows 1 to 13 ("Veta1"), in the order in which row 62
// adds them up; row 14 is not part of it.
const QStringList& DphOutputTaxAttributes();

// The records below "DPHDP3" in the order in which a saved return holds them.
const QStringList& DphRecordOrder();
