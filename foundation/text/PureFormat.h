#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>

class QObject;
class YPureObject;
template <class T>
class PureRef;

// One argument of PureFormat, the counterpart of a Delphi "array of const"
// element: a number, a text, a pointer, an object, a class or an interface.
class TPureFormatArg
{
public:
    enum class TKind { Integer, Int64, Float, String, Char, Pointer, Object, Class, Interface };

    TPureFormatArg(int v) : FKind(TKind::Integer), FInt(v) {}
    TPureFormatArg(unsigned v) : FKind(TKind::Int64), FInt(v) {}
    TPureFormatArg(long v) : FKind(TKind::Int64), FInt(v) {}
    TPureFormatArg(long long v) : FKind(TKind::Int64), FInt(v) {}
    TPureFormatArg(unsigned long v) : FKind(TKind::Int64), FInt(static_cast<std::int64_t>(v)) {}
    TPureFormatArg(unsigned long long v) : FKind(TKind::Int64), FInt(static_cast<std::int64_t>(v)) {}
    TPureFormatArg(double v) : FKind(TKind::Float), FFloat(v) {}
    TPureFormatArg(QString v) : FKind(TKind::String), FText(std::move(v)) {}
    TPureFormatArg(const char16_t* v) : FKind(TKind::String), FText(QString::fromUtf16(v)) {}
    TPureFormatArg(const char* v) : FKind(TKind::String), FText(QString::fromUtf8(v)) {}
    TPureFormatArg(QChar v) : FKind(TKind::Char), FText(v) {}
    TPureFormatArg(const void* v) : FKind(TKind::Pointer), FPointer(v) {}
    // A nil interface reference.
    TPureFormatArg(std::nullptr_t) : FKind(TKind::Interface) {}
    TPureFormatArg(YPureObject* v) : FKind(TKind::Interface), FText(InterfaceText(v)) {}
    TPureFormatArg(const QObject* v) : FKind(TKind::Object), FText(ComponentText(v)) {}
    template <class T>
        requires std::is_base_of_v<YPureObject, T>
    TPureFormatArg(T* v) : TPureFormatArg(static_cast<YPureObject*>(v))
    {
    }
    template <class T>
    TPureFormatArg(const PureRef<T>& v) : TPureFormatArg(static_cast<YPureObject*>(v.get()))
    {
    }
    // Booleans have no conversion, as in the platform's formatting.
    TPureFormatArg(bool) = delete;

    // A class reference: prints its name, or "nil" for an empty name.
    static TPureFormatArg Class(const QString& className);

    TKind Kind() const { return FKind; }
    // Objects, classes and interfaces are replaced by their text and then
    // count as strings.
    bool IsReference() const { return FKind == TKind::Object || FKind == TKind::Class || FKind == TKind::Interface; }
    std::int64_t Int() const { return FInt; }
    double Float() const { return FFloat; }
    const void* Pointer() const { return FPointer; }
    const QString& Text() const { return FText; }

private:
    TPureFormatArg(TKind kind, QString text) : FKind(kind), FText(std::move(text)) {}
    static QString InterfaceText(YPureObject* v);
    static QString ComponentText(const QObject* v);

    TKind FKind;
    std::int64_t FInt = 0;
    double FFloat = 0;
    const void* FPointer = nullptr;
    QString FText = QStringLiteral("nil");
};

// The platform's Format ("%s", "%d", "%u", "%x", "%e", "%f", "%g", "%n", "%m",
// "%p", width, precision, "-", "*", argument index "%1:s") with one extension:
// object, class and interface arguments become their printable text, and when
// at least one was converted every "%o" turns into "%s". A format that does
// not fit its arguments raises EConvertError.
QString PureFormat(const QString& fmt, std::span<const TPureFormatArg> args);
inline QString PureFormat(const QString& fmt, std::initializer_list<TPureFormatArg> args)
{
    return PureFormat(fmt, std::span<const TPureFormatArg>(args.begin(), args.size()));
}
template <class... A>
QString PureFormat(const QString& fmt, A&&... args)
{
    const TPureFormatArg list[] = {TPureFormatArg(std::forward<A>(args))..., TPureFormatArg(0)};
    return PureFormat(fmt, std::span<const TPureFormatArg>(list, sizeof...(A)));
}
