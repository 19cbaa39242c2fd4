/*
 * Gives single values what collections need of an item: a text form, equality, a hash and storage.
 * Equality asks the other object for the matching interface, not for its class, so another
 * implementation still compares by value and another kind of item is simply unequal. NULL is a
 * reserved value inside the box; the text forms test for it, and storage passes it on like any
 * other value, except that a boolean box converts first. The helpers at the end translate between
 * nil and NULL.
 */
#include "foundation/collections/PureBoxes.h"

#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"

#include <QLocale>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The general form with at most 15 significant digits: fixed-point while the
// number has at most 15 integer digits and is not below 0.00001, otherwise
// d.dddE[-]x, always with the locale's decimal separator.
QString ExtendedToText(double value)
{
    // Infinity has no exponent part, so it must leave before the split below.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QString decimal = QLocale().decimalPoint();
    // d.dddddddddddddde[+-]x: the digits rounded to 15, then the exponent.
    const QString scientific = QString::number(value, 'e', 14);
    // For 1234.5 the text is 1.23450000000000e+03, which gives exponent 3 and, without trailing
    // zeros, the digits 12345. Rounding has come first, so 999999999999999.9 already has exponent
    // 15 here and prints as 1E15.
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = QStringView(scientific).mid(e + 1).toInt();
    const bool negative = scientific.startsWith(u'-');
    QString digits = scientific.left(e).remove(u'-').remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // Negative zero also ends here and loses its sign.
    if (digits == u"0")
        return QStringLiteral("0");

    QString text;
    if (exponent >= 15 || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += decimal + QStringView(digits).mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        // Digits 12 with exponent -4 get three zeros in front, giving 0.00012.
        text = u'0' + decimal + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // Digits 12 with exponent 3 are padded to 1200.
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        text = QStringView(digits).left(exponent + 1) + decimal + QStringView(digits).mid(exponent + 1);
    }
    return negative ? u'-' + text : text;
}

// Round(Frac(value * 0.6180339887) * 2147483647) in extended precision,
// rounding half to even; its magnitude, so that every hash is non-negative.
int GoldenRatioHash(double value)
{
    if (!std::isfinite(value))
        return 0;
    const long double product = static_cast<long double>(value) * 0.6180339887L;
    // The fraction is below 1 in magnitude, so the scaled and rounded result fits an int.
    const long double fraction = product - std::trunc(product);
    return static_cast<int>(std::abs(std::nearbyint(fraction * 2147483647.0L)));
}

// FNV-1a over the UTF-16 code units (case-folded on request), so that the
// same text hashes alike in every build and run.
int TextHashOf(const QString& text, bool ignoreCase)
{
    // The arithmetic is unsigned because the multiplication is meant to wrap. Text with capitals
    // hashes differently in the two modes, so compare only hashes made under the same ignoreCase.
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](char32_t unit) {
        hash = (hash ^ (unit & 0xFFFF)) * 16777619u;
        // The upper bits of a code point above 0xFFFF get a step of their own: U+1F600 mixes
        // 0xF600, then 1. Without it, it would hash like U+F600.
        if (unit > 0xFFFF)
            hash = (hash ^ (unit >> 16)) * 16777619u;
    };
    if (ignoreCase) {
        // Folding by code point matches the case-insensitive comparison.
        for (const char32_t c : QStringView(text).toUcs4())
            mix(QChar::toCaseFolded(c));
    } else {
        for (const QChar c : text)
            mix(c.unicode());
    }
    return static_cast<int>(hash & 0x7FFFFFFF);
}

} // namespace

// TPureValueBox

PureRef<YPureCopyable> TPureValueBox::Copy()
{
    // No new box is made, so calling Restore on a box that has been copied would change the value
    // for every holder.
    return PureRef<YPureCopyable>(this);
}

QString TPureValueBox::NullText()
{
    return QStringLiteral("NULL (waiting for Restore)");
}

// TPureInteger

void TPureInteger::Store(YPureStorageWriter* writer)
{
    writer->WriteInteger(FValue);
}

void TPureInteger::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadInteger();
}

QString TPureInteger::ToString()
{
    return FValue == NullInteger ? NullText() : QString::number(FValue);
}

bool TPureInteger::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureInteger> value = other->TryAs<YPureInteger>();
    return value && value->GetValue() == FValue;
}

int TPureInteger::Hash()
{
    // Clearing the sign bit sends -1 to 2147483647, so the two share a hash and Equals has to tell
    // them apart.
    return FValue & 0x7FFFFFFF;
}

// TPureString

int TPureString::TextHash(bool ignoreCase)
{
    return TextHashOf(FValue, ignoreCase);
}

bool TPureString::TextEquals(YPureObject* other, bool ignoreCase)
{
    if (!other)
        return false;
    TPureString* box = nullptr;
    // A TPureString is compared through its field, without the copy that GetValue returns; other
    // implementations go through the interface.
    if (other->TryAsObject(box))
        return SameString(box->FValue, FValue, ignoreCase);
    const PureRef<YPureString> text = other->TryAs<YPureString>();
    return text && SameString(text->GetValue(), FValue, ignoreCase);
}

void TPureString::Store(YPureStorageWriter* writer)
{
    writer->WriteString(FValue);
}

void TPureString::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadString();
}

QString TPureString::ToString()
{
    return FValue == NullString ? NullText() : PureFormat(QStringLiteral("\"%s\""), FValue);
}

bool TPureString::Equals(YPureObject* other)
{
    return TextEquals(other, false);
}

int TPureString::Hash()
{
    // Must use the same ignoreCase as Equals, or equal strings could get different hashes.
    return TextHash(false);
}

// TPureBoolean

TPureBoolean::TPureBoolean(bool value)
    : FValue(BooleanToNullBoolean(value))
{
}

bool TPureBoolean::GetValue()
{
    return NullBooleanToBoolean(FValue);
}

void TPureBoolean::Store(YPureStorageWriter* writer)
{
    // Converts as GetValue does, so a NULL box raises here instead of being written.
    writer->WriteBoolean(NullBooleanToBoolean(FValue));
}

void TPureBoolean::Restore(YPureStorageReader* reader)
{
    FValue = BooleanToNullBoolean(reader->ReadBoolean());
}

QString TPureBoolean::ToString()
{
    return FValue == nbNull ? NullText() : BoolToText(FValue == nbTrue);
}

bool TPureBoolean::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureBoolean> value = other->TryAs<YPureBoolean>();
    // Comparing two boolean boxes raises when either is NULL, while ToString and Hash read FValue
    // directly and accept it.
    return value && value->GetValue() == NullBooleanToBoolean(FValue);
}

int TPureBoolean::Hash()
{
    return FValue == nbTrue ? 1 : 0;
}

// TPureDateTime

void TPureDateTime::Store(YPureStorageWriter* writer)
{
    writer->WriteDateTime(FValue);
}

void TPureDateTime::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadDateTime();
}

QString TPureDateTime::ToString()
{
    return FValue == 0 ? NullText() : DateTimeToText(FValue);
}

bool TPureDateTime::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureDateTime> value = other->TryAs<YPureDateTime>();
    // The tolerance is a millisecond as a fraction of a day, about 1.16e-8: values 0.4 ms apart
    // are equal, values 2 ms apart are not.
    return value && std::abs(value->GetValue() - FValue) < 1 / MSecsPerDay;
}

int TPureDateTime::Hash()
{
    return GoldenRatioHash(FValue);
}

// TPureExtended

void TPureExtended::Store(YPureStorageWriter* writer)
{
    writer->WriteExtended(FValue);
}

void TPureExtended::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadExtended();
}

QString TPureExtended::ToString()
{
    return IsNullExtended(FValue) ? NullText() : ExtendedToText(FValue);
}

bool TPureExtended::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureExtended> value = other->TryAs<YPureExtended>();
    // Unlike date-times, these compare exactly: 0.1 + 0.2 differs from 0.3.
    return value && value->GetValue() == FValue;
}

int TPureExtended::Hash()
{
    return GoldenRatioHash(FValue);
}

// TPureEntid

void TPureEntid::Store(YPureStorageWriter* writer)
{
    writer->WriteEntid(FValue);
}

void TPureEntid::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadEntid();
}

QString TPureEntid::ToString()
{
    return FValue.isEmpty() ? NullText() : EntidToBase16(FValue, false);
}

bool TPureEntid::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureEntid> value = other->TryAs<YPureEntid>();
    return value && value->GetValue() == FValue;
}

int TPureEntid::Hash()
{
    return EntidHash(FValue);
}

// TPurePointer

PureRef<YPureCopyable> TPurePointer::Copy()
{
    // Only the box is shared; what the address points to is neither copied nor owned.
    return PureRef<YPureCopyable>(this);
}

QString TPurePointer::ToString()
{
    return FValue ? PureFormat(QStringLiteral("%p"), static_cast<const void*>(FValue)) : QStringLiteral("<nil>");
}

bool TPurePointer::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPurePointer> value = other->TryAs<YPurePointer>();
    return value && value->GetValue() == FValue;
}

int TPurePointer::Hash()
{
    // Keeps the low 31 bits, so on a 64-bit platform addresses exactly 2 GiB apart share a hash.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(FValue) & 0x7FFFFFFF);
}

// Helpers

QString PureStringText(YPureString* s)
{
    return s ? s->GetValue() : NullString;
}

QString StringBoxText(YPureObject* item)
{
    if (!item)
        return NullString;
    TPureString* box = nullptr;
    if (item->TryAsObject(box))
        return box->Text();
    return item->As<YPureString>()->GetValue();
}

PureRef<YPureObject> CopyOf(YPureObject* value)
{
    if (!value)
        return {};
    return value->As<YPureCopyable>()->Copy();
}

PureRef<YPureObject> NullableIntegerBox(int value)
{
    if (value == NullInteger)
        return {};
    return PureNew<TPureInteger>(value);
}

TPureSetter StringSetter(QString& target)
{
    // The setter holds a reference, so target must outlive it. An item of the wrong kind raises
    // before the assignment and leaves target as it was.
    return [&target](YPureObject* item) { target = StringBoxText(item); };
}

TPureSetter IntegerSetter(int& target)
{
    // The same lifetime rule holds for this target. Nil and a box holding NullInteger both leave
    // NullInteger in it, so the two cannot be told apart afterwards.
    return [&target](YPureObject* item) { target = item ? item->As<YPureInteger>()->GetValue() : NullInteger; };
}
