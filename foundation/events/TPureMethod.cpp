/*
 * Gives bound methods their text, hash and signature error. TPureMethod wraps a TMethod as an
 * object and leaves comparison, hashing and text to it, so wrappers of equal methods are equal
 * too.
 */
#include "foundation/events/TPureMethod.h"

#include "foundation/object/Pure.h"

namespace {

// The class's own name, without its namespaces.
QString UnqualifiedTypeName(const std::type_info& type)
{
    const QString name = DemangledTypeName(type);
    const qsizetype separator = name.lastIndexOf(QStringLiteral("::"));
    // In "app::ui::TForm" the last separator is at 7, so the name starts at 9.
    return separator < 0 ? name : name.mid(separator + 2);
}

} // namespace

std::uintptr_t TMethod::CodeAddress() const
{
    std::uintptr_t address = 0;
    std::memcpy(&address, FCode.data(), sizeof address);
    return address;
}

QString TMethod::ToString() const
{
    return PureFormat(QStringLiteral("%s(%s).%s"), UnqualifiedTypeName(*FObjectType), ObjectNickname(FObject),
                      NicknameOfInteger(static_cast<int>(CodeAddress())));
}

int TMethod::Hash() const
{
    // Equal methods share an object and so a hash; different methods of one object collide and are
    // told apart by comparison.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(FObject) & 0x7FFFFFFF);
}

void TMethod::RaiseSignatureMismatch(const TMethod& method, const std::type_info& wanted)
{
    throw EPureError(PureFormat(QStringLiteral("Method %s has the signature %s, not %s."), method.ToString(),
                                DemangledTypeName(*method.FSignature), DemangledTypeName(wanted)));
}

PureRef<YPureCopyable> TPureMethod::Copy()
{
    // FMethod is const, so the object can serve as its own copy.
    return PureRef<YPureCopyable>(this);
}

QString TPureMethod::ToString()
{
    return FMethod.ToString();
}

bool TPureMethod::Equals(YPureObject* other)
{
    TPureMethod* method = nullptr;
    return other && other->TryAsObject(method) && method->FMethod == FMethod;
}

int TPureMethod::Hash()
{
    return FMethod.Hash();
}
