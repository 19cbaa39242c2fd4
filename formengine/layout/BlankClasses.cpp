/*
 * Builds the table that ties class and property names, as text, to C++ types, setters, accessors
 * and event members. Registration runs from small property objects through menus and the common
 * item class to containers, borders, fields, buttons and labels, and it calls into the table and
 * edit registrations on the way. Parents and property objects are named by string, and the calls
 * are ordered so that a named parent is already registered when a class refers to it. One shared
 * registry is made on the first request and handed out by reference, so later additions land in
 * the same object.
 */
#include "formengine/layout/BlankClasses.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/YBlankFieldHelpers.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/layout/BlankEditClasses.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/layout/TBlankClassRegistry.h"

namespace {

// In these tables the quoted text is the spelling to be matched and the enumerator is the value
// passed to the setter. The two are independent for the compiler: renaming an enumerator leaves
// the text as it was, while changing the text changes which property values are recognised.
const TEnumNames<TBlankLayer> LayerNames = {{QStringLiteral("blBackground"), TBlankLayer::blBackground},
                                            {QStringLiteral("blPreprint"), TBlankLayer::blPreprint},
                                            {QStringLiteral("blData"), TBlankLayer::blData}};
// Used for a set property, so several of these names may apply at once; StylesOf merges them into
// one mask.
const TEnumNames<TFontStyle> FontStyleNames = {{QStringLiteral("fsBold"), TFontStyle::fsBold},
                                               {QStringLiteral("fsItalic"), TFontStyle::fsItalic},
                                               {QStringLiteral("fsUnderline"), TFontStyle::fsUnderline},
                                               {QStringLiteral("fsStrikeOut"), TFontStyle::fsStrikeOut}};
// Shared by the edit fields and the label, so a value added here becomes available to both.
const TEnumNames<TAlignment> AlignmentNames = {{QStringLiteral("taLeftJustify"), TAlignment::taLeftJustify},
                                               {QStringLiteral("taRightJustify"), TAlignment::taRightJustify},
                                               {QStringLiteral("taCenter"), TAlignment::taCenter}};
const TEnumNames<TFillingMode> FillingModeNames = {{QStringLiteral("fmMandatory"), TFillingMode::fmMandatory},
                                                   {QStringLiteral("fmOptionally"), TFillingMode::fmOptionally},
                                                   {QStringLiteral("fmEmpty"), TFillingMode::fmEmpty}};
// Serves three properties: EmptyErrorKind of a section, and FillingErrorKind and DataErrorKind of
// an edit field.
const TEnumNames<TErrorKind> ErrorKindNames = {{QStringLiteral("rkWarning"), TErrorKind::rkWarning},
                                               {QStringLiteral("rkError"), TErrorKind::rkError}};
// The edit and memo registrations use this table. The mark registration has a table of its own
// with the same three names in another source file, so a new operation must be added in both
// places to be accepted everywhere.
const TEnumNames<TDataOperation> DataOperationNames = {{QStringLiteral("doPlace"), TDataOperation::doPlace},
                                                       {QStringLiteral("doSave"), TDataOperation::doSave},
                                                       {QStringLiteral("doLoad"), TDataOperation::doLoad}};
const TEnumNames<TBorderStyle> BorderStyleNames = {{QStringLiteral("bsNone"), TBorderStyle::bsNone},
                                                   {QStringLiteral("bsSingle"), TBorderStyle::bsSingle}};
const TEnumNames<TDisplayMode> DisplayModeNames = {{QStringLiteral("dmFrame"), TDisplayMode::dmFrame},
                                                   {QStringLiteral("dmCorners"), TDisplayMode::dmCorners}};
const TEnumNames<TVisibleMode> VisibleModeNames = {{QStringLiteral("vmNever"), TVisibleMode::vmNever},
                                                   {QStringLiteral("vmDesign"), TVisibleMode::vmDesign},
                                                   {QStringLiteral("vmAlways"), TVisibleMode::vmAlways}};
const TEnumNames<TPageFormat> PageFormatNames = {{QStringLiteral("pfA5"), TPageFormat::pfA5},
                                                 {QStringLiteral("pfA4"), TPageFormat::pfA4},
                                                 {QStringLiteral("pfA3"), TPageFormat::pfA3}};
const TEnumNames<TBlankButtonKind> ButtonKindNames = {{QStringLiteral("bkCustom"), TBlankButtonKind::bkCustom},
                                                       {QStringLiteral("bkComboArrow"), TBlankButtonKind::bkComboArrow}};

// Folds the listed operations into one set value. With returns the extended set, which is why its
// result is assigned back on each pass. An empty list returns the default-constructed set, and the
// edit and memo setters receive the complete set in a single call.
TDataOperations OperationsOf(const QList<TDataOperation>& operations)
{
    TDataOperations set;
    for (const TDataOperation operation : operations)
        set = set.With(operation);
    return set;
}

// Merges styles by OR, starting from 0. For the list fsBold, fsItalic the value goes from 0 to the
// bold bit and then to the bold and italic bits together; naming fsBold twice changes nothing, and
// an empty list gives 0. The cast brings the OR result back to the set's own type.
TFontStyles StylesOf(const QList<TFontStyle>& styles)
{
    TFontStyles result = 0;
    for (const TFontStyle style : styles)
        result = static_cast<TFontStyles>(result | StyleBit(style));
    return result;
}

// Adds the three properties that brush and font setups have in common. T must provide SetLayer,
// SetColor and SetPrinterColor, or the instantiation does not compile. The builder comes in by
// reference, so the caller can go on adding properties to the same class afterwards.
template <typename T>
void AddToolSetupProperties(TBlankClassBuilder<T>& setup)
{
    setup.Enum("Layer", LayerNames, &T::SetLayer)
        .Color("Color", &T::SetColor)
        .Color("PrinterColor", &T::SetPrinterColor);
}

// Registers the value objects that components own and expose through an accessor. Components refer
// to them by the quoted class name, as in the Font property that names TBlankFontSetup, so a name
// changed here must also be changed in each Object entry that uses it.
void RegisterObjectClasses(TBlankClassRegistry& registry)
{
    // The builder is kept in a named variable because AddToolSetupProperties takes a non-const
    // reference, which cannot bind to the temporary that AddObjectClass returns.
    auto brush = registry.AddObjectClass<TBlankBrushSetup>("TBlankBrushSetup");
    AddToolSetupProperties(brush);
    auto font = registry.AddObjectClass<TBlankFontSetup>("TBlankFontSetup");
    AddToolSetupProperties(font);
    // Continues on the builder that already holds the shared layer and colour properties. Style
    // arrives as a list of enumerators, so the lambda turns it into a mask before the setter sees
    // it.
    font.String("Name", &TBlankFontSetup::SetName)
        .Int("Height", &TBlankFontSetup::SetHeight)
        .Set("Style", FontStyleNames,
             [](TBlankFontSetup& setup, const QList<TFontStyle>& styles) { setup.SetStyle(StylesOf(styles)); });
    registry.AddObjectClass<TBlankControlColors>("TBlankControlColors")
        .Color("Normal", &TBlankControlColors::SetNormal)
        .Color("Locked", &TBlankControlColors::SetLocked)
        .Color("Unlocked", &TBlankControlColors::SetUnlocked);
    registry.AddObjectClass<TBlankDesignGrid>("TBlankDesignGrid")
        .Enum("Visible", VisibleModeNames, &TBlankDesignGrid::SetVisible)
        .Int("Density", &TBlankDesignGrid::SetDensity)
        .Color("Color", &TBlankDesignGrid::SetColor);
    registry.AddObjectClass<TBlankShadowEdge>("TBlankShadowEdge")
        .Bool("Visible", &TBlankShadowEdge::SetVisible)
        .Color("FrameColor", &TBlankShadowEdge::SetFrameColor)
        .Color("ShadowColor", &TBlankShadowEdge::SetShadowColor)
        .Int("ShadowWidth", &TBlankShadowEdge::SetShadowWidth);
}

// Neither menu class names a parent, so this step does not depend on TBlankItem and can run ahead
// of it. The menu items therefore declare all their properties themselves.
void RegisterMenuClasses(TBlankClassRegistry& registry)
{
    registry.AddClass<TBlankPopupMenu>("TBlankPopupMenu", QString());
    // Caption, ShortCut and ImageIndex are plain data members, not setters, so small lambdas
    // assign them. The assignment itself triggers no further work in the item.
    registry.AddClass<TBlankMenuItem>("TBlankMenuItem", QString())
        .String("Caption", [](TBlankMenuItem& item, const QString& value) { item.Caption = value; })
        .String("ShortCut", [](TBlankMenuItem& item, const QString& value) { item.ShortCut = value; })
        .Int("ImageIndex", [](TBlankMenuItem& item, int value) { item.ImageIndex = value; })
        .Handler("OnClick", &TBlankMenuItem::OnClick);
}

// Puts the properties common to boxes and pages on TBlankContainer, so the two concrete classes
// below list just what they add. Both also reach the position and size properties through
// TBlankItem, which must be registered by then.
void RegisterContainerClasses(TBlankClassRegistry& registry)
{
    // The place, save, load and verify operations each have a Before and an After handler here.
    // Handler entries take a pointer to the event member, whereas the value properties take a
    // setter or an accessor.
    registry.AddBaseClass<TBlankContainer>("TBlankContainer", "TBlankItem")
        .Enum("BorderStyle", BorderStyleNames, &TBlankContainer::SetBorderStyle)
        .Object("DesignGrid", "TBlankDesignGrid", &TBlankContainer::DesignGrid)
        .String("Group", &TBlankContainer::SetGroup)
        .Reference<TBlankSection>("Section", "section", &TBlankContainer::SetSection)
        .String("FriendlyName", &TBlankContainer::SetFriendlyName)
        .String("XPath", &TBlankContainer::SetXPath)
        .Reference<TBlankPopupMenu>("PopupMenu", "popup menu", &TBlankContainer::SetPopupMenu)
        .Handler("OnBeforePlaceData", &TBlankContainer::OnBeforePlaceData)
        .Handler("OnBeforeSaveData", &TBlankContainer::OnBeforeSaveData)
        .Handler("OnBeforeLoadData", &TBlankContainer::OnBeforeLoadData)
        .Handler("OnAfterPlaceData", &TBlankContainer::OnAfterPlaceData)
        .Handler("OnAfterSaveData", &TBlankContainer::OnAfterSaveData)
        .Handler("OnAfterLoadData", &TBlankContainer::OnAfterLoadData)
        .Handler("OnBeforeVerifyData", &TBlankContainer::OnBeforeVerifyData)
        .Handler("OnAfterVerifyData", &TBlankContainer::OnAfterVerifyData);
    registry.AddClass<TBlankBox>("TBlankBox", "TBlankContainer")
        .Reference<TBlankPopupMenu>("CustomControlsMenu", "popup menu", &TBlankBox::SetCustomControlsMenu)
        .Handler("OnSelectedChange", &TBlankBox::OnSelectedChange)
        .Handler("OnSelectedEnter", &TBlankBox::OnSelectedEnter)
        .Handler("OnSelectedExit", &TBlankBox::OnSelectedExit)
        .Handler("OnDataChange", &TBlankBox::OnDataChange);
    // Brush and ShadowEdge are objects the page already owns: the entry gives the accessor, and
    // the nested properties are those registered for the named object class. ShadowVisible is a
    // separate property of the page, beside the Visible property that TBlankShadowEdge has itself.
    registry.AddClass<TBlankPage>("TBlankPage", "TBlankContainer")
        .Object("Brush", "TBlankBrushSetup", &TBlankPage::Brush)
        .Bool("ShadowVisible", &TBlankPage::SetShadowVisible)
        .Object("ShadowEdge", "TBlankShadowEdge", &TBlankPage::ShadowEdge)
        .Enum("Format", PageFormatNames, &TBlankPage::SetFormat);
}

// Registers two short inheritance chains from the top down: border, rectangle border, section;
// then graphic control, shape. The table and shape registrations that run later name the last two
// as parents, so this function has to come before them.
void RegisterBorderClasses(TBlankClassRegistry& registry)
{
    registry.AddBaseClass<TBlankBorder>("TBlankBorder", "TBlankItem")
        .Color("Color", &TBlankBorder::SetColor)
        .Int("Size", &TBlankBorder::SetSize)
        .String("Group", &TBlankBorder::SetGroup);
    registry.AddClass<TBlankRectangleBorder>("TBlankRectangleBorder", "TBlankBorder")
        .Enum("DisplayMode", DisplayModeNames, &TBlankRectangleBorder::SetDisplayMode)
        .Int("CornerWidth", &TBlankRectangleBorder::SetCornerWidth)
        .Int("CornerHeight", &TBlankRectangleBorder::SetCornerHeight);
    // A section is itself a rectangle border and may refer to another section, which lets sections
    // be nested. It inherits the frame properties, such as CornerWidth, and Color, Size and Group
    // from the border above that.
    registry.AddClass<TBlankSection>("TBlankSection", "TBlankRectangleBorder")
        .Reference<TBlankSection>("Section", "section", &TBlankSection::SetSection)
        .String("FriendlyName", &TBlankSection::SetFriendlyName)
        .String("EmptyError", &TBlankSection::SetEmptyError)
        .Enum("EmptyErrorKind", ErrorKindNames, &TBlankSection::SetEmptyErrorKind);
    registry.AddBaseClass<TBlankGraphicControl>("TBlankGraphicControl", "TBlankItem")
        .String("Group", &TBlankGraphicControl::SetGroup);
    // Adds no properties of its own. The entry gives tables and simple shapes a parent to name,
    // and it corresponds to the type that the Shape references of fields, memos and marks accept.
    registry.AddBaseClass<TBlankShape>("TBlankShape", "TBlankGraphicControl");
}

// Declares the properties shared by the whole family of edit fields. Text, date, validated, number
// and key-value fields are registered later with this class as a direct or indirect parent, so an
// entry changed here affects all of them.
void RegisterEditClasses(TBlankClassRegistry& registry)
{
    registry.AddClass<TBlankCustomEdit>("TBlankCustomEdit", "TBlankItem")
        .Enum("Alignment", AlignmentNames, &TBlankCustomEdit::SetAlignment)
        .Object("Font", "TBlankFontSetup", &TBlankCustomEdit::Font)
        .Reference<TBlankShape>("Shape", "shape", &TBlankCustomEdit::SetShape)
        .Object("Colors", "TBlankControlColors", &TBlankCustomEdit::Colors)
        .String("Group", &TBlankCustomEdit::SetGroup)
        .Reference<TBlankSection>("Section", "section", &TBlankCustomEdit::SetSection)
        .Reference<TBlankPopupMenu>("Menu", "popup menu", &TBlankCustomEdit::SetMenu)
        .Reference<IBlankMenuButton>("MenuButton", "menu button",
                                     [](TBlankCustomEdit& edit, IBlankMenuButton* button) {
                                         // IBlankMenuButton is an interface while the setter takes
                                         // a QObject, so this is a cast across the object's class
                                         // hierarchy, which needs dynamic_cast. A null button
                                         // stays null, and an implementation that is not a QObject
                                         // also arrives as null.
                                         edit.SetMenuButton(dynamic_cast<QObject*>(button));
                                     })
        .Reference<TBlankPopupMenu>("PopupMenu", "popup menu", &TBlankCustomEdit::SetPopupMenu)
        .String("Text", &TBlankCustomEdit::SetText)
        .String("XPath", &TBlankCustomEdit::SetXPath)
        .Bool("SavingEmpty", &TBlankCustomEdit::SetSavingEmpty)
        .String("FriendlyName", &TBlankCustomEdit::SetFriendlyName)
        .Bool("ReadOnly", &TBlankCustomEdit::SetReadOnly)
        .Bool("AutoSave", &TBlankCustomEdit::SetAutoSave)
        .Set("AutoOperations", DataOperationNames,
             [](TBlankCustomEdit& edit, const QList<TDataOperation>& operations) {
                 // The whole set is replaced in one call, so operations left out of the list are
                 // not carried over from an earlier value by this lambda.
                 edit.SetAutoOperations(OperationsOf(operations));
             })
        .Enum("FillingMode", FillingModeNames, &TBlankCustomEdit::SetFillingMode)
        .Enum("FillingErrorKind", ErrorKindNames, &TBlankCustomEdit::SetFillingErrorKind)
        .Enum("DataErrorKind", ErrorKindNames, &TBlankCustomEdit::SetDataErrorKind)
        .Bool("Locking", &TBlankCustomEdit::SetLocking)
        .Bool("Locked", &TBlankCustomEdit::SetLocked)
        .String("LockedXPath", &TBlankCustomEdit::SetLockedXPath)
        .Bool("LockedTabStop", &TBlankCustomEdit::SetLockedTabStop)
        .Reference<IBlankLockingIndicator>("LockingIndicator", "locking indicator",
                                           [](TBlankCustomEdit& edit, IBlankLockingIndicator* indicator) {
                                               // Same crossing from interface to QObject as for the
                                               // menu button: the reference is matched by
                                               // interface, and the setter gets the object behind
                                               // it, or null.
                                               edit.SetLockingIndicator(dynamic_cast<QObject*>(indicator));
                                           })
        .Handler("OnLock", &TBlankCustomEdit::OnLock)
        .Handler("OnCompute", &TBlankCustomEdit::OnCompute)
        .Handler("OnDataChange", &TBlankCustomEdit::OnDataChange)
        .Handler("OnTextToData", &TBlankCustomEdit::OnTextToData)
        .Handler("OnDataToText", &TBlankCustomEdit::OnDataToText);
}

// Registers the memo and the button-like items. They derive from TBlankItem directly and not from
// TBlankCustomEdit, so properties such as Group, Section or FriendlyName are listed again for
// them. A change to a property shared with the fields must be repeated here.
void RegisterMemoAndButtonClasses(TBlankClassRegistry& registry)
{
    registry.AddClass<TBlankMemo>("TBlankMemo", "TBlankItem")
        .String("Group", &TBlankMemo::SetGroup)
        .String("FriendlyName", &TBlankMemo::SetFriendlyName)
        .Object("Font", "TBlankFontSetup", &TBlankMemo::Font)
        .Object("Colors", "TBlankControlColors", &TBlankMemo::Colors)
        .Reference<TBlankShape>("Shape", "shape", &TBlankMemo::SetShape)
        .Reference<TBlankSection>("Section", "section", &TBlankMemo::SetSection)
        .Reference<TBlankPopupMenu>("PopupMenu", "popup menu", &TBlankMemo::SetPopupMenu)
        .String("CustomLevel", &TBlankMemo::SetCustomLevel)
        .String("XPath", &TBlankMemo::SetXPath)
        .Bool("SavingEmpty", &TBlankMemo::SetSavingEmpty)
        .Set("AutoOperations", DataOperationNames,
             [](TBlankMemo& memo, const QList<TDataOperation>& operations) {
                 memo.SetAutoOperations(OperationsOf(operations));
             })
        .Enum("FillingMode", FillingModeNames, &TBlankMemo::SetFillingMode)
        .Handler("OnTextToData", &TBlankMemo::OnTextToData)
        .Handler("OnDataToText", &TBlankMemo::OnDataToText);
    // Visible is bound to SetShown here, while the entry of the parent TBlankItem binds the same
    // name to SetVisible. Keep the two setters apart when changing either. Border accepts any
    // TBlankBorder, so a rectangle border or a section can serve as well.
    registry.AddClass<TBlankButton>("TBlankButton", "TBlankItem")
        .Bool("Visible", &TBlankButton::SetShown)
        .String("Caption", &TBlankButton::SetCaption)
        .Enum("Kind", ButtonKindNames, &TBlankButton::SetKind)
        .String("Glyph", &TBlankButton::SetGlyph)
        .Int("NumGlyphs", &TBlankButton::SetNumGlyphs)
        .String("Group", &TBlankButton::SetGroup)
        .Reference<TBlankSection>("Section", "section", &TBlankButton::SetSection)
        .String("FriendlyName", &TBlankButton::SetFriendlyName)
        .Bool("ArrowClick", &TBlankButton::SetArrowClick)
        .Reference<TBlankBorder>("Border", "border", &TBlankButton::SetBorder)
        .Bool("EditModeOnly", &TBlankButton::SetEditModeOnly)
        .Reference<TBlankPopupMenu>("PopupMenu", "popup menu", &TBlankButton::SetPopupMenu)
        .Handler("OnClick", &TBlankButton::OnClick);
    registry.AddClass<TBlankFlashButton>("TBlankFlashButton", "TBlankItem")
        .Bool("ColorAdjusting", &TBlankFlashButton::SetColorAdjusting)
        .String("Group", &TBlankFlashButton::SetGroup);
    registry.AddClass<TBlankLockingIndicator>("TBlankLockingIndicator", "TBlankItem")
        .String("Group", &TBlankLockingIndicator::SetGroup);
}

// Stands beside its single user, the RoundMethod property of the number field. Unlike the other
// enumerations above, these enumerators are written without a type prefix, because they are
// visible in the enclosing scope.
const TEnumNames<TDecimalRoundingCtrl> RoundingNames = {
    {QStringLiteral("drNone"), drNone},         {QStringLiteral("drHalfEven"), drHalfEven},
    {QStringLiteral("drHalfPos"), drHalfPos},   {QStringLiteral("drHalfNeg"), drHalfNeg},
    {QStringLiteral("drHalfDown"), drHalfDown}, {QStringLiteral("drHalfUp"), drHalfUp},
    {QStringLiteral("drRndNeg"), drRndNeg},     {QStringLiteral("drRndPos"), drRndPos},
    {QStringLiteral("drRndDown"), drRndDown},   {QStringLiteral("drRndUp"), drRndUp}};

// Comes last in the sequence because the number field builds on TBlankCustomEdit and the label on
// TBlankGraphicControl. The limits use Decimal entries instead of Int, so they can hold fractions,
// and each limit has a separate Checked flag with its own setter.
void RegisterNumberAndLabelClasses(TBlankClassRegistry& registry)
{
    registry.AddClass<TBlankNumberEdit>("TBlankNumberEdit", "TBlankCustomEdit")
        .String("DisplayFormat", &TBlankNumberEdit::SetDisplayFormat)
        .String("EditFormat", &TBlankNumberEdit::SetEditFormat)
        .String("DataFormat", &TBlankNumberEdit::SetDataFormat)
        .String("DataDecimalSeparators", &TBlankNumberEdit::SetDataDecimalSeparators)
        .Bool("RealEnabled", &TBlankNumberEdit::SetRealEnabled)
        .Enum("RoundMethod", RoundingNames, &TBlankNumberEdit::SetRoundMethod)
        .Int("RoundDigit", &TBlankNumberEdit::SetRoundDigit)
        .Bool("MinChecked", &TBlankNumberEdit::SetMinChecked)
        .Decimal("MinValue", &TBlankNumberEdit::SetMinValue)
        .Bool("MaxChecked", &TBlankNumberEdit::SetMaxChecked)
        .Decimal("MaxValue", &TBlankNumberEdit::SetMaxValue)
        .Bool("IntegerRangeChecked", &TBlankNumberEdit::SetIntegerRangeChecked);
    // FocusControl is typed as TBlankItem, the common base, so the label can point to any kind of
    // field, memo or mark.
    registry.AddClass<TBlankLabel>("TBlankLabel", "TBlankGraphicControl")
        .String("Caption", &TBlankLabel::SetCaption)
        .Bool("AutoSize", &TBlankLabel::SetAutoSize)
        .Enum("Alignment", AlignmentNames, &TBlankLabel::SetAlignment)
        .Bool("WordWrap", &TBlankLabel::SetWordWrap)
        .Object("Font", "TBlankFontSetup", &TBlankLabel::Font)
        .Reference<TBlankItem>("FocusControl", "control", &TBlankLabel::SetFocusControl);
}

} // namespace

// The order of the calls matters for the names they use. Property objects come first, then menus,
// then TBlankItem as the root of the visual classes, and only then the classes derived from it. A
// new class belongs after the call that registers its parent.
void RegisterBlankClasses(TBlankClassRegistry& registry)
{
    RegisterObjectClasses(registry);
    RegisterMenuClasses(registry);
    registry.AddBaseClass<TBlankItem>("TBlankItem", QString())
        .Int("Left", &TBlankItem::SetLeft)
        .Int("Top", &TBlankItem::SetTop)
        .Int("Width", &TBlankItem::SetWidth)
        .Int("Height", &TBlankItem::SetHeight)
        .Bool("Visible", &TBlankItem::SetVisible)
        .Bool("Enabled", &TBlankItem::SetEnabled)
        .Int("TabOrder", &TBlankItem::SetTabOrder);
    RegisterContainerClasses(registry);
    RegisterBorderClasses(registry);
    RegisterEditClasses(registry);
    RegisterMemoAndButtonClasses(registry);
    // Tables and simple shapes name TBlankShape as parent, and images name TBlankGraphicControl;
    // both come from RegisterBorderClasses, so this call cannot move above it.
    RegisterBlankTableClasses(registry);
    RegisterBlankEditClasses(registry);
    RegisterNumberAndLabelClasses(registry);
}

// Returns the same modifiable registry on each call, so classes a caller adds are seen by later
// callers. The first call should come after static initialisation, since the registration reads
// the name tables defined at namespace scope.
TBlankClassRegistry& BlankClasses()
{
    // A local static is initialised once, even when several threads make the first call together.
    // The lambda fills a complete registry before the static takes its value, so no caller gets a
    // half-filled one through this function.
    static TBlankClassRegistry registry = [] {
        TBlankClassRegistry made;
        RegisterBlankClasses(made);
        return made;
    }();
    return registry;
}
