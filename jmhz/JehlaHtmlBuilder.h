#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/text/PureFormat.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

// How a text goes into a page: the program's own markup unchanged, an outside
// text escaped (its CR LF pairs as line breaks), or escaped and kept on one
// line.
enum class TJehlaTextMode : std::uint8_t { Raw, Escaped, Unbroken };

QString JehlaTextInMode(const QString& text, TJehlaTextMode mode);

using TJehlaFormatArgs = std::initializer_list<TPureFormatArg>;

// Accumulates the HTML of a JMHZ page. Formats are program texts whose one
// "%s" takes the text; a percent sign meant as such is "%%".
class YJehlaHtmlBuilder : public virtual YPureObject
{
    PURE_INTERFACE("{BBF3FA7C-EEFD-4E27-A7BA-50B6A180EC04}")
public:
    virtual void Add(const QString& html) = 0;
    virtual void AddText(const QString& format, const QString& text) = 0;
    virtual void AddTextFormat(const QString& format, const QString& textFormat, TJehlaFormatArgs args) = 0;
    virtual void AddValue(TJehlaTextMode mode, const QString& text) = 0;
    virtual void AddValueFormat(TJehlaTextMode mode, const QString& textFormat, TJehlaFormatArgs args) = 0;
    virtual void AddWithMode(const QString& format, TJehlaTextMode mode, const QString& text) = 0;
    virtual void AddFormatWithMode(const QString& format, TJehlaTextMode mode, TJehlaFormatArgs args,
                                   const QString& textFormat) = 0;
    // The head element (with the title only when there is one), followed by
    // the page's style element.
    virtual void AddHead(const QString& title) = 0;
    virtual QString GetHtml() = 0;
};

class TJehlaHtmlBuilder : public TPureObject, public virtual YJehlaHtmlBuilder
{
    PURE_CLASS(TJehlaHtmlBuilder, TPureObject, YJehlaHtmlBuilder)
public:
    // The style comes from the FILE resource of that name; a missing one
    // leaves the style element empty.
    explicit TJehlaHtmlBuilder(QString styleResource = QStringLiteral("JehlaPageCss"))
        : FStyleResource(std::move(styleResource))
    {
    }

    void Add(const QString& html) override;
    void AddText(const QString& format, const QString& text) override;
    void AddTextFormat(const QString& format, const QString& textFormat, TJehlaFormatArgs args) override;
    void AddValue(TJehlaTextMode mode, const QString& text) override;
    void AddValueFormat(TJehlaTextMode mode, const QString& textFormat, TJehlaFormatArgs args) override;
    void AddWithMode(const QString& format, TJehlaTextMode mode, const QString& text) override;
    void AddFormatWithMode(const QString& format, TJehlaTextMode mode, TJehlaFormatArgs args,
                           const QString& textFormat) override;
    void AddHead(const QString& title) override;
    QString GetHtml() override { return FHtml; }
    QString ToString() override { return FHtml; }

private:
    const QString FStyleResource;
    QString FHtml;
};
