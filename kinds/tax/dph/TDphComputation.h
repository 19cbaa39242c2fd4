#pragma once

#include <QHash>
#include <QString>

class TBlankBox;
class TBlankNumberEdit;

// The result rows of section C on the fields of a built VAT return page:
// rows 46, 62, 52, 63 and 64 to 66, in this order, each step reading the
// fields as the earlier steps left them. An empty field counts as 0; a field
// that holds no number empties every result it enters. Only locked fields
// take their result: an unlocked one keeps what the user typed.
class TDphComputation
{
public:
    // Finds the fields once; the box keeps them while it lives.
    explicit TDphComputation(TBlankBox& box);

    void Run(bool supplementary);

private:
    TBlankNumberEdit& Field(const char* name) const;

    QHash<QString, TBlankNumberEdit*> FFields;
};
