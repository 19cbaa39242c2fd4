#pragma once

#include "foundation/object/Exception.h"
#include "foundation/object/NullValues.h"

#include <QChar>
#include <QFileDevice>
#include <QStandardPaths>
#include <QString>
#include <cstdint>

class QIODevice;
class TDecimal;

// The program's small stateless helpers. Conversion failures raise
// EConvertError; the Try..., ...Def and ...OrZero forms never raise. File and
// folder helpers answer with a boolean and raise nothing, except the text
// readers and writers and the temporary names, which cannot hand back a
// result without their file.

PURE_EXCEPTION(EStreamError, Exception)
PURE_EXCEPTION(EFCreateError, EStreamError)
PURE_EXCEPTION(EFOpenError, EStreamError)
PURE_EXCEPTION(EResNotFound, Exception)
PURE_EXCEPTION(ERegistryException, Exception)

// Booleans and NULL values.

QString BoolToText(bool value);
// "TRUE", "FALSE", 1 or 0 after trimming, in any letter case.
bool TextToBool(const QString& text);
// Pair holds two texts separated by "|": the first for true, the second for false.
QString PickBoolText(bool value, const QString& pair);
QString BoolToYesNo(bool value);
bool YesNoToBool(const QString& text);
bool YesNoToBoolDef(const QString& text, bool defaultValue);
// "true" or "false" in any letter case, untrimmed; anything else is NULL.
TNullBoolean TextToNullBoolean(const QString& text);
QString NullBooleanToText(TNullBoolean value, const QString& nullText);
// Every value other than NULL and true reads as false.
bool NullBooleanToBoolean(TNullBoolean value);
TNullBoolean BooleanToNullBoolean(bool value);
int TextToNullInteger(const QString& text);
QString NullIntegerToText(int value, const QString& nullText);

// Numbers. The locale is the default QLocale.

struct TLocaleSeparators
{
    QString Decimal;
    QString Thousand;
};
TLocaleSeparators LocaleSeparators();
// Every character of decimalChars counts as the decimal separator; "NAN",
// "INF", "+INF" and "-INF" in any letter case give the special values.
double TextToFloat(const QString& text, const QString& decimalChars);
bool TryTextToFloat(const QString& text, const QString& decimalChars, double& value);
// Pattern "," is the shortest text with grouped thousands; any other pattern
// is a number pattern (FormatFloat). A "+" anywhere in the pattern asks for a
// plus sign in front of positive numbers.
QString FloatToText(const QString& pattern, QChar decimalChar, QChar thousandChar, double value);
// The number pattern of the form engine: sections "positive;negative;zero",
// "0" and "#" digit places, "." the decimal separator, "," grouping of
// thousands, "E+00"/"E-00" an exponent and quoted literal texts, with the
// separators of the locale.
QString FormatFloat(const QString& pattern, double value);
// The same readings and patterns for an exact decimal
// (foundation/numbers/TDecimal.h), written from its own digits. A text beyond
// the decimal's range does not read.
TDecimal TextToDecimal(const QString& text, const QString& decimalChars);
bool TryTextToDecimal(const QString& text, const QString& decimalChars, TDecimal& value);
QString FloatToText(const QString& pattern, QChar decimalChar, QChar thousandChar, const TDecimal& value);
QString FormatFloat(const QString& pattern, const TDecimal& value);
// The integer digits grouped in threes with the locale's thousand separator.
QString GroupThousands(const QString& numberText);
// A hexadecimal integer of at most 32 bits, with or without a leading "$".
int HexToInt(const QString& text);
bool IsByteText(const QString& text);
// Forms: "one|two to four|five and more" and optionally "|zero". Mode 1 uses
// the form as a pattern for the number ("%d žák|%d žáci|%d žáků"); any other
// mode writes the number, a space and the form.
QString CzechPlural(int number, const QString& forms, int mode);

// Texts.

// The N-th word (from 1) between single delimiter characters; a character of
// quotes toggles a quoted part in which delimiters do not separate.
QString ExtractWord(const QString& text, const QString& delimiters, int n, bool keepQuotes = false,
                    const QString& quotes = QString());
int WordCount(const QString& text, const QString& delimiters, const QString& quotes = QString());
void AppendDelimited(QString& text, const QString& separator, const QString& item);
QString TrimLeftChars(const QString& text, const QString& chars);
QString TrimRightChars(const QString& text, const QString& chars);
QString CapitalizeFirst(const QString& text);
// Raises EConvertError when the two tables differ in length.
QString ReplaceChars(const QString& text, const QString& originalChars, const QString& newChars);
// A character of fromChars without a partner in toChars stays as it is.
QString TranslateChars(const QString& text, const QString& fromChars, const QString& toChars);
QString RemoveChars(const QString& text, const QString& chars);
// From the 1-based position to the end.
QString CopyFrom(const QString& text, int from);
// Without the last n - 1 characters.
QString CopyToFromEnd(const QString& text, int n);
bool StartsWith(const QString& text, const QString& prefix);
bool StartsWithText(const QString& text, const QString& prefix);
bool ContainsStr(const QString& text, const QString& part);
// Only ASCII letters match regardless of case.
bool ContainsText(const QString& text, const QString& part);
bool ContainsChar(QChar c, const QString& chars);
QString HtmlEscape(const QString& text);
QString DecodeHtmlEntity(const QString& entity);
QString HtmlToText(const QString& html);
QString NewGuidText();

// Files, folders and the system. Paths use "/".

bool RemoveFile(const QString& fileName);
bool CopyFileTo(const QString& source, const QString& target, bool overwrite);
bool MoveFileTo(const QString& source, const QString& target, bool overwrite);
QString IncludeBackslash(const QString& path);
// Permissions, when given, are those of every folder it makes.
bool ForceFolder(const QString& path, QFileDevice::Permissions permissions = {});
// Never follows a symbolic link: a link is removed as a link.
bool DeleteFolder(const QString& path);
// The user's private folder (mode 0700) for temporary files, created when missing.
QString TempFolder();
QString SpecialFolder(QStandardPaths::StandardLocation folderId);
QString DesktopFolder();
QString ProgramFolder();
QString AppDataFolder(bool local, const QString& makerFolder, const QString& productFolder, bool create);
QString DocumentsFolder();
// Texts are stored in code page 1250. A file that cannot be written raises
// EFCreateError, one that cannot be read EFOpenError, a failing stream
// EStreamError.
void WriteStreamText(QIODevice& stream, const QString& text);
void WriteFileText(const QString& fileName, const QString& text);
QString ReadStreamText(QIODevice& stream);
QString ReadFileText(const QString& fileName);
// A new empty file or folder of a fresh random name in TempFolder; raises
// EFCreateError when none can be made.
QString CreateTempFile(const QString& extension);
QString CreateTempFolder();
// The program's Qt resource ":/<resourceType>/<name>" as UTF-8 text; raises
// EResNotFound when it is missing.
QString LoadResourceText(const QString& name, const QString& resourceType);
// Root is one of the registry's root constants 0x80000000 to 0x80000006.
QString EncodeFullRegistryKey(std::uint32_t root, const QString& subKey);
