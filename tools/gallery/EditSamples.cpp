/*
 * Shows form edits bound to a code list, a date and a validator, with the list of the code edit
 * dropped down. The window builds a blank box with one page, sets the values on the edits and then
 * creates widgets from the box. The dictionary comes from a text in the code, so no file is
 * needed.
 */
#include "tools/gallery/EditSamples.h"

#include "filing/dictionaries/TXmlDictionary.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// Made-up offices: the sample shows the list, not the authority's codes.
const QString SampleDictionary = QStringLiteral(
    "<Dictionary version=\"1.0\"><Group name=\"Urady\">"
    "<Entry key=\"101\" value=\"Horní Lhota\"/><Entry key=\"102\" value=\"Dolní Lhota\"/>"
    "<Entry key=\"203\" value=\"Čáslavice\"/><Entry key=\"304\" value=\"Žabovřesky nad Ohří\"/>"
    "</Group></Dictionary>");

class TEditSamples : public QWidget
{
    Q_OBJECT
public:
    explicit TEditSamples(QWidget* parent) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Kódy, data a kontrolovaná pole"));
        FDictionary.LoadFromText(SampleDictionary);
        auto* page = new TBlankPage(&FBox);
        page->SetBounds(0, 0, 420, 260);
        // Kept in a field as well, because ShowPopups needs it after the constructor has ended.
        auto* office = FOffice = new TBlankDictionaryCombo(page);
        office->setObjectName(QStringLiteral("Office"));
        office->SetBounds(20, 20, 220, 21);
        // The list is 300 wide, more than the edit's 220, which gives the longer names room.
        office->SetDropWidth(300);
        office->SetDictionaryGroup(QStringLiteral("Urady"));
        office->SetDictionary(&FDictionary);
        // Set once the group and the dictionary are known; 203 is the key of the third entry,
        // "Čáslavice".
        office->SetValue(QStringLiteral("203"));
        auto* date = new TBlankDateTimeEdit(page);
        date->SetBounds(330, 20, 90, 21);
        date->SetValue(QStringLiteral("2024-12-24"));
        auto* birthNumber = new TBlankValidatedEdit(page);
        birthNumber->SetBounds(330, 60, 90, 21);
        birthNumber->SetValidator(&FValidator);
        // Passes the divisibility check of ten-digit Czech birth numbers: 7855151238 is 11 times
        // 714104658.
        birthNumber->SetValue(QStringLiteral("7855151238"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FBox, this));
        resize(440, 200);
        // The zero timer waits for the event loop, as the list cannot drop down sensibly while the
        // window is still being constructed.
        QTimer::singleShot(0, this, &TEditSamples::ShowPopups);
    }

    Q_INVOKABLE void ShowPopups() { FOffice->DropDown(); }

private:
    // The edits in the box hold pointers to the dictionary and the validator. Declared after them,
    // the box is destroyed first, so those pointers do not outlive their targets.
    TXmlDictionary FDictionary;
    TCzechBirthNumberValidator FValidator{TCzechBirthNumberValidator::FormOptions};
    TBlankBox FBox;
    TBlankDictionaryCombo* FOffice = nullptr;
};

} // namespace

#include "EditSamples.moc"

QWidget* CreateEditSamples(QWidget* parent)
{
    return new TEditSamples(parent);
}
