#pragma once

#include "foundation/object/Exception.h"

#include <QByteArray>

// The "Simple" scheme that keeps passwords and the settings file out of plain
// sight: a checksum in front, XOR with a key, written as text. A scrambling
// against casual reading, not encryption. Everything here works on bytes
// (texts in code page 1250); the keys come from the callers (ScramblingKeys.h).

PURE_EXCEPTION(ESimpleCryptoError, Exception)

// How SimpleEncrypt writes its result and SimpleDecrypt reads it; any other
// value means the raw bytes. The program itself always uses stfHex.
enum TSimpleTextForm : int {
    stfRaw = 0,
    stfHex = 1,
    stfSimple64 = 2,
    stfEscaped = 3,
};

// Byte i XOR key byte (i mod key length).
QByteArray EncodeXor(const QByteArray& key, const QByteArray& data);
QByteArray DecodeXor(const QByteArray& key, const QByteArray& data);
// Two upper-case hexadecimal digits a byte, and back (either case).
QByteArray StrToHexStr(const QByteArray& data);
QByteArray HexStrToStr(const QByteArray& text);
// Eight upper-case hexadecimal digits of the byte sum in front of the data;
// Verify checks them and answers the data alone.
QByteArray AddTrivialCheckSum(const QByteArray& data);
QByteArray VerifyTrivialCheckSum(const QByteArray& text);

QByteArray SimpleEncrypt(const QByteArray& key, const QByteArray& data, TSimpleTextForm form);
QByteArray SimpleDecrypt(const QByteArray& key, const QByteArray& text, TSimpleTextForm form);

// Four characters for three bytes, low bits first, in the scheme's own
// alphabet with "=" filling a last short group.
QByteArray EncodeSimple64(const QByteArray& data);
QByteArray DecodeSimple64(const QByteArray& text);
// ASCII letters and digits as they are, every other byte as the escape
// character and two upper-case hexadecimal digits.
QByteArray EscapeNonAlphanumeric(const QByteArray& data, char escape);
QByteArray UnescapeNonAlphanumeric(const QByteArray& text, char escape);
