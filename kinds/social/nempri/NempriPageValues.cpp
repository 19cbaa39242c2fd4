/*
 * Takes the snapshot the page rules work on, by walking the marks and edits found under a box and
 * recording them by object name. Remarks stays empty here, so the caller has to set it before the
 * remarks rule runs.
 */
#include "kinds/social/nempri/NempriPageValues.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"

TNempriPageValues NempriPageValuesOf(const TBlankBox& box)
{
    TNempriPageValues values;
    for (const TBlankMark* mark : box.findChildren<TBlankMark*>())
        if (mark->Checked())
            values.Checked.insert(mark->objectName());
    for (const TBlankCustomEdit* edit : box.findChildren<TBlankCustomEdit*>()) {
        if (!edit->IsFilled())
            continue;
        values.Filled.insert(edit->objectName());
        // An unaccepted key leaves the combo in Filled but not in ValidKeys.
        if (auto* combo = dynamic_cast<const TBlankKeyValueCombo*>(edit); combo && combo->IsFilledAndValid())
            values.ValidKeys.insert(combo->objectName(), combo->GetKey());
    }
    return values;
}

TNempriPeriodCell NempriPeriodCellOf(const TBlankNumberEdit& edit)
{
    TNempriPeriodCell cell;
    cell.Filled = edit.IsFilled();
    // Filled without a value marks an invalid entry.
    if (edit.IsFilledAndValid())
        cell.Value = edit.GetAsExtended();
    return cell;
}
