#pragma once

#include "formengine/TBlank.h"

class TBlankDynamicTable;
class TBlankTableLine;
class TDuhlaDocument2013;

// What the report's two table pages share: the report they show, their
// table "Table" and its line controls, the line commands they post, and the
// rule that the DIČ of an overpayment of kind b stays empty.
class TDuhlaTableBlank : public TBlank
{
    PURE_CLASS(TDuhlaTableBlank, TBlank)
public:
    // Nil while the page shows no report.
    TDuhlaDocument2013* GetDocument() const;
    TBlankDynamicTable& Table();
    // The control of a column on a shown line; EPureError when missing.
    template <class T>
    T& LineControl(int line, const QString& name)
    {
        T* control = dynamic_cast<T*>(FindLineControl(line, name));
        if (!control)
            throw EPureError(QStringLiteral("The line has no control ") + name);
        return *control;
    }

protected:
    TBlankItem* FindLineControl(int line, const QString& name);
    // The command with the selected place, else the page's.
    void PostLineCommand(int command);
    // Where mark B of a line is ticked, the line's DIČ must stay empty.
    void ApplyKindBDicRule(const QString& markB, const QString& dic);
};
