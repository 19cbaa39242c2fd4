/*
 * Runs a coded field in two styles. In a selector the edit text is the key itself: DataToText
 * normalises the stored key and derives the shown text with FormatKey, while TextToData checks the
 * key against the list. An editor leaves both conversions to the text field. First-letter picks
 * and Delete go through SelectKey, which sets the text and may move on to the next field.
 */
#include "formengine/edits/TBlankKeyValueCombo.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "formengine/BlankEvents.h"
#include "formengine/TBlankBox.h"

namespace {

const QString FoldFrom = QStringLiteral("áäčďéěíĺľňóôöřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŠŤÚŮÝŽ");
// Pairs with FoldFrom by position, so both strings must keep the same length and order.
const QString FoldTo = QStringLiteral("aacdeeillnooorstuuyzAACDEEILLNOOORSTUUYZ");

// One format of a formats text in the standard format routine's terms.
struct TKeyFormat
{
    QString Format;
    bool UsesKey = false;
    bool UsesValue = false;
};

// "$v ($k)" becomes "%1:s (%0:s)". A "$" before any other character yields that character, so "$$"
// gives "$"; a "$" at the very end is dropped.
TKeyFormat TranslateFormat(const QString& format)
{
    TKeyFormat result;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'$') {
            result.Format += format[i];
            continue;
        }
        if (++i == format.size())
            break;
        if (format[i] == u'k') {
            result.Format += QStringLiteral("%0:s");
            result.UsesKey = true;
        } else if (format[i] == u'v') {
            result.Format += QStringLiteral("%1:s");
            result.UsesValue = true;
        } else {
            result.Format += format[i];
        }
    }
    return result;
}

} // namespace

// For typed "ca" and the entry "Čáslav" only "Čá" is folded, to "Ca", which equals "ca" without
// regard to case. An empty typed text matches every entry.
bool SearchTextMatches(const QString& typed, const QString& entryText)
{
    if (entryText.size() < typed.size())
        return false;
    const QString foldedTyped = TranslateChars(typed, FoldFrom, FoldTo);
    const QString foldedEntry = TranslateChars(entryText.left(typed.size()), FoldFrom, FoldTo);
    return foldedTyped.compare(foldedEntry, Qt::CaseInsensitive) == 0;
}

const QString TBlankKeyValueCombo::DefaultFormats = QStringLiteral("$v ($k)|??? ($k)");

TBlankKeyValueCombo::TBlankKeyValueCombo(QObject* parent) : TBlankTextEdit(parent)
{
    // The initial selector style does not pass through SetStyle, so the matching flag is set here.
    SetTextEditable(false);
}

void TBlankKeyValueCombo::SetStyle(TComboStyle value)
{
    FStyle = value;
    SetTextEditable(value == TComboStyle::csEditor);
    RefreshText();
}

void TBlankKeyValueCombo::SetTextFormats(const QString& value)
{
    FTextFormats = value.isEmpty() ? DefaultFormats : value;
    RefreshText();
}

void TBlankKeyValueCombo::SetHintFormats(const QString& value)
{
    FHintFormats = value.isEmpty() ? DefaultFormats : value;
}

QString TBlankKeyValueCombo::GetKey() const
{
    return IsSelector() ? Text() : QString();
}

QString TBlankKeyValueCombo::GetEntryValue() const
{
    const QString key = GetKey();
    return key.isEmpty() ? QString() : KeyToValue(key);
}

void TBlankKeyValueCombo::SelectKey(const QString& key, bool byUser)
{
    SetTextBy(IsSelector() ? key : KeyToValue(key), byUser);
    // Only a pick by the user moves on; a key set from code leaves the selection where it is.
    if (byUser && FChangeSelectNext)
        if (TBlankBox* box = FindParentBox(ParentItem()))
            box->SelectNextField(false, true);
}

QString TBlankKeyValueCombo::FormatKey(const QString& key, const QString& formats) const
{
    if (key.isEmpty())
        return {};
    const qsizetype bar = formats.indexOf(u'|');
    const TKeyFormat found = TranslateFormat(bar < 0 ? formats : formats.left(bar));
    const TKeyFormat notFound = bar < 0 ? found : TranslateFormat(formats.mid(bar + 1));
    const bool usesKey = found.UsesKey || notFound.UsesKey;
    const bool usesValue = found.UsesValue || notFound.UsesValue;
    // Here the result cannot depend on the value, so the list is not asked.
    if (usesKey && !usesValue && found.Format == notFound.Format)
        return PureFormat(found.Format, {key});
    const QString value = KeyToValue(key);
    return PureFormat(value.isEmpty() ? notFound.Format : found.Format, {key, value});
}

QString TBlankKeyValueCombo::SelectorHint() const
{
    return IsSelector() ? FormatKey(GetKey(), FHintFormats) : QString();
}

int TBlankKeyValueCombo::VisibleDropRows() const
{
    // The extra row is the empty one: 3 entries need 4 rows, 20 entries are held to the default of
    // 8. The outer max keeps one row even if the line limit is 0 or less.
    return std::max(1, std::min(GetCount() + 1, FDropMaxLines));
}

QString TBlankKeyValueCombo::SearchTextAt(int index) const
{
    return FSearchEntryPart == TEntryPart::epValue ? GetValueAt(index) : GetKeyAt(index);
}

QString TBlankKeyValueCombo::FormalizedKey(const QString& data) const
{
    QString key = data;
    // Blanks go first, because one in front of the zeros would shield them from the next step.
    if (FKeyFormalizations.Has(TKeyFormalization::kfTrimSpaces))
        key = key.trimmed();
    if (FKeyFormalizations.Has(TKeyFormalization::kfTrimLeftZeros))
        key = TrimLeftChars(key, QStringLiteral("0"));
    // The handler gets the key after both trims and has the last word. The cast is needed because
    // the event takes a non-const sender.
    FireBlankEvent(const_cast<TBlankKeyValueCombo*>(this), OnFormalizeKey, key);
    return key;
}

void TBlankKeyValueCombo::TextToData(const QString& editText, QString& data, QString& errorMessage) const
{
    if (!IsSelector()) {
        TBlankTextEdit::TextToData(editText, data, errorMessage);
        return;
    }
    // The key is stored even when it is refused below, so the error message comes with the value
    // that caused it. An empty key is valid.
    data = editText;
    if (!data.isEmpty() && IndexOfKey(data) < 0 && !AcceptsUnlistedKey())
        errorMessage = PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), {FriendlyName()});
}

void TBlankKeyValueCombo::DataToText(const QString& data, QString& editText, QString& displayText) const
{
    if (!IsSelector()) {
        TBlankTextEdit::DataToText(data, editText, displayText);
        return;
    }
    editText = FormalizedKey(data);
    displayText = FormatKey(editText, FTextFormats);
}

TBlankKeyAction TBlankKeyValueCombo::KeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // CanDrop keeps a read-only, disabled or locked field from being cleared.
    if (key == Qt::Key_Delete && CanDrop() && IsSelector()) {
        SelectKey(QString(), true);
        return TBlankKeyAction::Consumed;
    }
    return TBlankTextEdit::KeyPressed(key, modifiers);
}

bool TBlankKeyValueCombo::FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers)
{
    // Characters with Ctrl or Alt go to the base class. The others are consumed here even when no
    // entry matches, since the edit text must remain a key.
    if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier)) && CanDrop() && IsSelector()) {
        if (!FKeyShowDrop) {
            PickByFirstChar(typed);
        } else if (YBlankComboView* view = ComboView()) {
            // The list has to be open before it can take the character; DropDown does nothing if
            // it already is.
            DropDown();
            view->TypeIntoDrop(typed);
        }
        return true;
    }
    return TBlankTextEdit::FilterTypedChar(typed, modifiers);
}

// The search starts at the first entry each time, so repeating a letter picks the same entry
// again. Without a match the key stays as it was.
void TBlankKeyValueCombo::PickByFirstChar(QChar typed)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (SearchTextMatches(QString(typed), SearchTextAt(i))) {
            SelectKey(GetKeyAt(i), true);
            return;
        }
}
