#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "formengine/numbers/TBlankNumber.h"

#include <optional>

// What the numbers of an expression read through it: its default and the
// texts below its node.
class YBlankValueSource : public virtual YPureObject
{
    PURE_INTERFACE("{7042C6D1-273E-41B8-B1AC-87A79B13BEBB}")
public:
    virtual std::optional<TDecimal> GetDefaultValue() = 0;
    // The text at the path is empty (after trimming) or reads as a number.
    virtual bool IsNumberAt(const QString& path) = 0;
    virtual bool IsEmptyAt(const QString& path) = 0;
    // "node name/path", "nil" for the name when there is no node.
    virtual QString DescribePath(const QString& path) = 0;
    // The number at the path, or defaultValue when the text reads as none.
    virtual TDecimal ReadNumber(const QString& path, const TDecimal& defaultValue) = 0;
};

// The small immutable context that makes numbers: the node below which paths
// are read and the value taken for empty fields and nodes, both optional.
class YBlankExpression : public virtual YPureObject
{
    PURE_INTERFACE("{2A7BE745-CBE6-4BEA-AB9C-0D0FF9D7B84B}")
public:
    virtual PureRef<YBlankExpression> WithDefault(const TDecimal& value) = 0;
    virtual PureRef<YBlankExpression> WithNode(const TXmlNode& node) = 0;
    virtual TBlankNumberRef NumberOfValue(const QString& description, bool isDefault, const TDecimal& value) = 0;
    virtual TBlankNumberRef NumberOfNumber(const PureRef<YBlankNumber>& number, const QString& description) = 0;
    // Null unless the field is filled and valid (with this expression's
    // default: as NumberOfEditDef).
    virtual TBlankNumberRef NumberOfEdit(const TBlankNumberEdit& field, const QString& description) = 0;
    // Null for invalid content; an empty field gives the default, flagged.
    virtual TBlankNumberRef NumberOfEditDef(const TBlankNumberEdit& field, const QString& description,
                                            const TDecimal& defaultValue) = 0;
    virtual TBlankNumberRef NumberAt(const QString& path, const QString& description) = 0;
    virtual TBlankNumberRef NumberAtDef(const QString& path, const QString& description,
                                        const TDecimal& defaultValue) = 0;
};

class TBlankExpression : public TPureObject, public virtual YBlankExpression, public virtual YBlankValueSource
{
    PURE_CLASS(TBlankExpression, TPureObject, YBlankExpression, YBlankValueSource)
public:
    TBlankExpression(TXmlNode node, std::optional<TDecimal> defaultValue);

    QString ToString() override;

    PureRef<YBlankExpression> WithDefault(const TDecimal& value) override;
    PureRef<YBlankExpression> WithNode(const TXmlNode& node) override;
    TBlankNumberRef NumberOfValue(const QString& description, bool isDefault, const TDecimal& value) override;
    TBlankNumberRef NumberOfNumber(const PureRef<YBlankNumber>& number, const QString& description) override;
    TBlankNumberRef NumberOfEdit(const TBlankNumberEdit& field, const QString& description) override;
    TBlankNumberRef NumberOfEditDef(const TBlankNumberEdit& field, const QString& description,
                                    const TDecimal& defaultValue) override;
    TBlankNumberRef NumberAt(const QString& path, const QString& description) override;
    TBlankNumberRef NumberAtDef(const QString& path, const QString& description,
                                const TDecimal& defaultValue) override;

    std::optional<TDecimal> GetDefaultValue() override { return FDefault; }
    bool IsNumberAt(const QString& path) override;
    bool IsEmptyAt(const QString& path) override;
    QString DescribePath(const QString& path) override;
    TDecimal ReadNumber(const QString& path, const TDecimal& defaultValue) override;

private:
    QString TextAt(const QString& path) const;
    TBlankNumberRef Made(const QString& name, const QString& pattern, const TDecimal& value, bool isDefault,
                         const QString& description1);

    TXmlNode FNode;
    std::optional<TDecimal> FDefault;
};

// The root expression: no node, no default.
PureRef<YBlankExpression> BlankExpression();
// The makers of the root expression.
TBlankNumberRef MakeBlankNumber(const QString& description, bool isDefault, const TDecimal& value);
TBlankNumberRef RenameBlankNumber(const PureRef<YBlankNumber>& number, const QString& description);
TBlankNumberRef BlankNumberOfEdit(const TBlankNumberEdit& field, const QString& description);
TBlankNumberRef BlankNumberOfEditDef(const TBlankNumberEdit& field, const QString& description,
                                     const TDecimal& defaultValue);
