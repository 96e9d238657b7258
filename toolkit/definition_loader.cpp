/*
 * Builds live components under a root form from a parsed window definition, using a name-keyed
 * registry of classes and their published properties. RegisterToolkitClasses fills the registry
 * through TPublisher objects, each of which adds its class when it is destroyed.
 * PublishedProperties flattens a class and its bases into one ordered list. LoadDefinition parses
 * the text and applies the root's values. It then creates children depth-first, runs the reference
 * steps deferred in a TLoadContext, and calls Loaded on each created component and then on the
 * root.
 */
#include "toolkit/definition_loader.h"

#include <algorithm>
#include <climits>
#include <map>

#include "toolkit/button.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/menus.h"
#include "toolkit/paint_box.h"
#include "toolkit/panel.h"
#include "toolkit/radio_button.h"
#include "toolkit/radio_group.h"
#include "toolkit/resources.h"

using definition::Value;
using Kind = definition::Value::Kind;

namespace {

// A function-local static is built on first use, so registration from any static initializer finds
// the map ready; keys are class names and a second registration under a name replaces the first.
std::map<String, TClassInfo>& Classes() {
    static std::map<String, TClassInfo> classes;
    return classes;
}

// Names AsColor accepts when the value is not an integer, matched by exact, case-sensitive text.
const TEnumTable<TColor> NamedColors = {
    {"clBlack", clBlack},         {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clNavy", clNavy},           {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},             {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},           {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
    {"clWhite", clWhite},         {"clWindow", clWindow},       {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},     {"clBtnShadow", clBtnShadow}, {"clBtnText", clBtnText},
    {"clGrayText", clGrayText},   {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    {"clInfoBk", clInfoBk},       {"clBtnHighlight", clBtnHighlight},
};

const TEnumTable<TFormBorderStyle> FormBorderStyles = {
    {"bsNone", TFormBorderStyle::bsNone},           {"bsSingle", TFormBorderStyle::bsSingle},
    {"bsSizeable", TFormBorderStyle::bsSizeable},   {"bsDialog", TFormBorderStyle::bsDialog},
    {"bsToolWindow", TFormBorderStyle::bsToolWindow}, {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
const TEnumTable<TFormStyle> FormStyles = {{"fsNormal", TFormStyle::fsNormal}, {"fsStayOnTop", TFormStyle::fsStayOnTop}};
const TEnumTable<TWindowState> WindowStates = {{"wsNormal", TWindowState::wsNormal},
                                               {"wsMinimized", TWindowState::wsMinimized},
                                               {"wsMaximized", TWindowState::wsMaximized}};
const TEnumTable<TPosition> Positions = {{"poDesigned", TPosition::poDesigned},
                                         {"poDefault", TPosition::poDefault},
                                         {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
                                         {"poScreenCenter", TPosition::poScreenCenter},
                                         {"poMainFormCenter", TPosition::poMainFormCenter},
                                         {"poOwnerFormCenter", TPosition::poOwnerFormCenter}};
const TEnumTable<TFontStyle> FontStyles = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
// Used only for identifiers; SetFontCharset passes an integer charset through unchanged.
const TEnumTable<int> Charsets = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}};

void CreateChildren(const definition::Node& node, TComponent& parent, TLoadContext& ctx,
                    std::vector<TComponent*>& created);

// Definition order does not decide when a value is set: each property is tagged with its index in
// the published list and stable-sorted by it. For example, a TLabel whose definition gives Caption
// before Left still gets Left (index 3, after Tag and the two ignored design entries) before
// Caption (index 17). A name given twice keeps its definition order.
void ApplyProperties(TComponent& component, const definition::Node& node, TLoadContext& ctx) {
    std::vector<const TPropertyInfo*> published = TClassRegistry::PublishedProperties(component.ClassName());
    std::vector<std::pair<std::size_t, const definition::Property*>> ordered;
    for (const definition::Property& p : node.properties) {
        // Bases come first in the list, so if a base and a derived class publish the same name,
        // the base's entry is found.
        auto it = std::find_if(published.begin(), published.end(), [&](auto* info) { return info->Name == p.name; });
        if (it == published.end())
            TLoadContext::Fail(p.line, node.className + " has no published property '" + p.name + "'");
        ordered.emplace_back(std::size_t(it - published.begin()), &p);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [index, p] : ordered) {
        // A definition::Error from a setter already names its own line and is rethrown untouched.
        // Any other std::exception is reported at the property's line, prefixed with the property
        // name.
        try {
            published[index]->Apply(component, p->value, ctx);
        } catch (const definition::Error&) {
            throw;
        } catch (const std::exception& e) {
            TLoadContext::Fail(p->line, p->name + ": " + e.what());
        }
    }
}

// Walks the tree in pre-order, so created lists each parent before its children, and Loaded later
// runs in that order.
void CreateChildren(const definition::Node& node, TComponent& parent, TLoadContext& ctx,
                    std::vector<TComponent*>& created) {
    for (const definition::Node& child : node.children) {
        const TClassInfo* info = TClassRegistry::Find(child.className);
        // Fail never returns, so info is non-null from here on.
        if (!info) TLoadContext::Fail(child.line, "unknown class " + child.className);
        if (!info->Create) TLoadContext::Fail(child.line, "class " + child.className + " cannot be created from a definition");
        // Every component is owned by the root, however deeply it is nested. The visual parent is
        // set separately, below.
        TComponent* component = info->Create(&ctx.Root());
        // Loading mode starts before the name, parent or any property is set.
        component->BeginLoading();
        created.push_back(component);
        try {
            // Any exception from naming is reported as a duplicate name at the child's line.
            component->SetName(child.name);
        } catch (const std::exception&) {
            TLoadContext::Fail(child.line, "a component named " + child.name + " already exists");
        }
        // The parent is set before properties, so setters run on a component already placed in the
        // tree.
        component->SetParentComponent(&parent);
        ApplyProperties(*component, child, ctx);
        CreateChildren(child, *component, ctx, created);
    }
}

}  // namespace

// ---- registry ----------------------------------------------------------

void TClassRegistry::Register(TClassInfo info) {
    // The name is copied first because moving info leaves its Name in a moved-from state.
    String name = info.Name;
    Classes()[name] = std::move(info);
}

const TClassInfo* TClassRegistry::Find(const String& name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

// Follows BaseName links up to a class with an empty base, then reverses, so bases come first. For
// TPanel the order is TComponent, TControl, TWinControl, TCustomControl, TCustomPanel, TPanel. An
// unknown class gives an empty list, and an unknown base ends the chain there.
std::vector<const TPropertyInfo*> TClassRegistry::PublishedProperties(const String& className) {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* info = Find(className); info; info = info->BaseName.empty() ? nullptr : Find(info->BaseName))
        chain.push_back(info);
    std::vector<const TPropertyInfo*> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropertyInfo& p : (*it)->Properties) result.push_back(&p);
    return result;
}

// ---- context -----------------------------------------------------------

void TLoadContext::Fail(int line, const String& message) { throw definition::Error(line, message); }

// The parsed integer is wider than int. A value such as 3000000000 passes the kind check but fails
// the range check.
int TLoadContext::AsInt(const Value& v) {
    if (v.kind != Kind::Integer) Fail(v.line, "expected a whole number");
    if (v.integer < INT_MIN || v.integer > INT_MAX) Fail(v.line, "number out of range");
    return int(v.integer);
}

// Only the exact identifiers True and False are accepted; true or 1 fails.
bool TLoadContext::AsBool(const Value& v) {
    if (v.kind == Kind::Identifier && v.text == "True") return true;
    if (v.kind == Kind::Identifier && v.text == "False") return false;
    Fail(v.line, "expected True or False");
}

const String& TLoadContext::AsString(const Value& v) {
    if (v.kind != Kind::String) Fail(v.line, "expected a quoted string");
    return v.text;
}

const String& TLoadContext::AsIdent(const Value& v) {
    if (v.kind != Kind::Identifier) Fail(v.line, "expected a name");
    return v.text;
}

// An integer from 0 through 0xFFFFFFFF is taken as the colour itself; a negative value fails.
// Anything else must be a name in NamedColors.
TColor TLoadContext::AsColor(const Value& v) {
    if (v.kind == Kind::Integer) {
        if (v.integer < 0 || v.integer > 0xFFFFFFFFLL) Fail(v.line, "colour value out of range");
        return TColor(v.integer);
    }
    return AsEnum(v, NamedColors);
}

// The root's own name resolves to the root. Other names are looked up among components the root
// owns, which includes every component the loader created.
TComponent* TLoadContext::Component(const Value& v) {
    const String& name = AsIdent(v);
    if (name == FRoot.Name()) return &FRoot;
    TComponent* c = FRoot.FindComponent(name);
    if (!c) Fail(v.line, "no component named " + name);
    return c;
}

// Steps run in the order they were deferred and are cleared afterwards, so a second call repeats
// none. If a step fails, the later ones do not run.
void TLoadContext::RunDeferred() {
    for (auto& step : FDeferred) step();
    FDeferred.clear();
}

// ---- value helpers -----------------------------------------------------

void LoadPicture(TPicture& picture, const Value& v) {
    // The value's text is the resource name whose bytes are decoded into the picture.
    if (v.kind != Kind::Resource) TLoadContext::Fail(v.line, "expected a picture as resource(\"file\")");
    picture.LoadFromBytes(ReadResource(v.text));
}

void SetFontCharset(TFont& font, const Value& v) {
    font.SetCharset(v.kind == Kind::Integer ? TLoadContext::AsInt(v) : TLoadContext::AsEnum(v, Charsets));
}

// Each named style becomes one bit, ORed together; an empty set gives no styles.
void SetFontStyle(TFont& font, const Value& v) { font.SetStyle(TFontStyles(TLoadContext::AsSet(v, FontStyles))); }

// These tables are captured by reference in Enum and Set setters, so they must outlive the
// registry. Namespace-scope objects do.
const TEnumTable<TAlign> AlignValues = {{"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},
                                   {"alBottom", TAlign::alBottom}, {"alLeft", TAlign::alLeft},
                                   {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}};
const TEnumTable<TAlignment> AlignmentValues = {{"taLeftJustify", TAlignment::taLeftJustify},
                                           {"taRightJustify", TAlignment::taRightJustify},
                                           {"taCenter", TAlignment::taCenter}};
const TEnumTable<TTextLayout> LayoutValues = {
    {"tlTop", TTextLayout::tlTop}, {"tlCenter", TTextLayout::tlCenter}, {"tlBottom", TTextLayout::tlBottom}};
const TEnumTable<TBevelCut> BevelCutValues = {{"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered},
                                         {"bvRaised", TBevelCut::bvRaised}, {"bvSpace", TBevelCut::bvSpace}};
const TEnumTable<TBorderStyle> BorderStyleValues = {{"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}};
const TEnumTable<TAnchorKind> AnchorKinds = {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

// ---- loading -----------------------------------------------------------

void LoadDefinition(TForm& root, std::string_view text) {
    // The whole text is parsed before the root is touched, so a syntax error leaves the form
    // unchanged.
    definition::Node tree = definition::Parse(text);
    // The top-level class must match the root's class name exactly.
    if (tree.className != root.ClassName())
        TLoadContext::Fail(tree.line, "the definition is for a " + tree.className + ", not a " + root.ClassName());
    // Properties are looked up by class name, so the root's class must be registered.
    if (!TClassRegistry::Find(tree.className)) TLoadContext::Fail(tree.line, "unknown class " + tree.className);
    TLoadContext ctx(root);
    root.SetName(tree.name);
    root.BeginLoading();
    std::vector<TComponent*> created;
    // The root's values are applied before any child exists. Component references are therefore
    // deferred rather than resolved here.
    ApplyProperties(root, tree, ctx);
    CreateChildren(tree, root, ctx, created);
    // References resolve only now, once every component exists, so Menu can name a TMainMenu
    // defined later in the text.
    ctx.RunDeferred();
    // Components are told loading finished in creation order, and the root last.
    for (TComponent* c : created) c->Loaded();
    root.Loaded();
}

// ---- the toolkit's classes ---------------------------------------------

namespace {

void PublishComponentBase() {
    // Publisher temporaries register at the end of each full expression. Base classes pass false,
    // so they are never created from a definition. DesignLeft and DesignTop are accepted and
    // dropped.
    TPublisher<TComponent>("TComponent", "", false).Int("Tag", &TComponent::SetTag).Ignored("DesignLeft").Ignored("DesignTop");
    // Publishes nothing itself but keeps the base chain unbroken between TComponent and its
    // descendants.
    TPublisher<TControl>("TControl", "TComponent", false);
    TPublisher<TWinControl>("TWinControl", "TControl", false)
        .Int("TabOrder", &TWinControl::SetTabOrder)
        .Bool("TabStop", &TWinControl::SetTabStop);
    TPublisher<TGraphicControl>("TGraphicControl", "TControl", false);
    TPublisher<TCustomControl>("TCustomControl", "TWinControl", false);
}

// The call order fixes the published order of these groups: bounds, placement, look, panel values,
// then mouse events.
void PublishControlGroup(TPublisher<TCustomPanel>& p) {
    PublishBounds(p);
    PublishPlacement(p);
    PublishLook(p);
    p.Enum("BevelInner", BevelCutValues, &TCustomPanel::SetBevelInner)
        .Enum("BevelOuter", BevelCutValues, &TCustomPanel::SetBevelOuter)
        .Int("BevelWidth", &TCustomPanel::SetBevelWidth)
        .Int("BorderWidth", &TCustomPanel::SetBorderWidth)
        .Enum("BorderStyle", BorderStyleValues, &TCustomPanel::SetBorderStyle)
        .Enum("Alignment", AlignmentValues, &TCustomPanel::SetAlignment)
        .Bool("FullRepaint", &TCustomPanel::SetFullRepaint)
        .Ignored("Ctl3D")
        .Ignored("ParentCtl3D");
    PublishMouseEvents(p);
}

}  // namespace

// Must run before any LoadDefinition. Each block-scoped publisher registers at its closing brace,
// and base names must match names registered here for the property chains to link.
void RegisterToolkitClasses() {
    PublishComponentBase();
    {
        // TCustomPanel is not creatable. TPanel below is creatable and inherits all of its
        // properties through the chain.
        TPublisher<TCustomPanel> p("TCustomPanel", "TCustomControl", false);
        PublishControlGroup(p);
    }
    TPublisher<TPanel>("TPanel", "TCustomPanel");
    {
        TPublisher<TLabel> p("TLabel", "TGraphicControl");
        PublishBounds(p);
    PublishPlacement(p);
        PublishLook(p);
        p.Enum("Alignment", AlignmentValues, &TLabel::SetAlignment)
            .Bool("AutoSize", &TLabel::SetAutoSize)
            .Enum("Layout", LayoutValues, &TLabel::SetLayout)
            .Bool("Transparent", &TLabel::SetTransparent)
            .Bool("WordWrap", &TLabel::SetWordWrap);
        PublishMouseEvents(p);
    }
    {
        // TForm is only ever the root, so it is not creatable. Its list is written out in full;
        // FontOf adds five Font entries at its position.
        TPublisher<TForm> p("TForm", "TWinControl", false);
        p.Int("Left", &TControl::SetLeft)
            .Int("Top", &TControl::SetTop)
            .Int("Width", &TControl::SetWidth)
            .Int("Height", &TControl::SetHeight)
            .Enum("Align", AlignValues, &TControl::SetAlign)
            .Bool("AutoScroll", &TForm::SetAutoScroll)
            .Enum("BorderStyle", FormBorderStyles, &TForm::SetBorderStyle)
            .Str("Caption", &TControl::SetCaption)
            .Int("ClientWidth", &TControl::SetClientWidth)
            .Int("ClientHeight", &TControl::SetClientHeight)
            .Color("Color", &TControl::SetColor)
            .FontOf(static_cast<TFont& (TForm::*)()>(&TControl::Font))
            .Enum("FormStyle", FormStyles, &TForm::SetFormStyle)
            .Ref("Menu", &TForm::SetMenu)
            .Bool("OldCreateOrder", &TForm::SetOldCreateOrder)
            .Enum("Position", Positions, &TForm::SetPosition)
            .Enum("WindowState", WindowStates, &TForm::SetWindowState)
            .Event("OnActivate", &TForm::OnActivate)
            .Event("OnClose", &TForm::OnClose)
            .Event("OnCreate", &TForm::OnCreate)
            .Event("OnDeactivate", &TForm::OnDeactivate)
            .Event("OnShow", &TForm::OnShow)
            .Event("OnHide", &TForm::OnHide)
            .Int("PixelsPerInch", &TForm::SetPixelsPerInch)
            .Int("TextHeight", &TForm::SetTextHeight);
    }
    {
        TPublisher<TRadioButton> p("TRadioButton", "TWinControl");
        PublishBounds(p);
        PublishPlacement(p);
        PublishLook(p);
        p.Bool("Checked", &TRadioButton::SetChecked);
        PublishMouseEvents(p);
    }
    {
        TPublisher<TRadioGroup> p("TRadioGroup", "TWinControl");
        PublishBounds(p);
        PublishPlacement(p);
        PublishLook(p);
        p.Int("Columns", &TRadioGroup::SetColumns)
            .Int("ItemIndex", &TRadioGroup::SetItemIndex)
            .Strings("Items", &TRadioGroup::SetItems);
        PublishMouseEvents(p);
    }
    {
        TPublisher<TButton> p("TButton", "TWinControl");
        PublishBounds(p);
        PublishPlacement(p);
        PublishLook(p);
        p.Bool("Default", &TButton::SetDefault).Bool("Cancel", &TButton::SetCancel);
        PublishMouseEvents(p);
    }
    {
        TPublisher<TMemo> p("TMemo", "TWinControl");
        PublishBounds(p);
        PublishPlacement(p);
        PublishLook(p);
        p.Strings("Lines", &TMemo::SetLines).Bool("ReadOnly", &TMemo::SetReadOnly).Bool("WordWrap", &TMemo::SetWordWrap);
    }
    {
        TPublisher<TImage> p("TImage", "TGraphicControl");
        PublishBounds(p);
        PublishPlacement(p);
        p.Bool("AutoSize", &TImage::SetAutoSize)
            .Bool("Center", &TImage::SetCenter)
            .Picture("Picture", &TImage::Picture)
            .Bool("Stretch", &TImage::SetStretch);
        PublishMouseEvents(p);
    }
    {
        TPublisher<TPaintBox> p("TPaintBox", "TGraphicControl");
        PublishBounds(p);
        PublishPlacement(p);
        PublishLook(p);
        p.Event("OnPaint", &TPaintBox::OnPaint);
        PublishMouseEvents(p);
    }
    // Creatable with only TComponent's Tag and the ignored design entries as properties.
    TPublisher<TMainMenu>("TMainMenu", "TComponent");
    TPublisher<TMenuItem>("TMenuItem", "TComponent")
        .Str("Caption", &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::SetChecked)
        .Bool("Enabled", &TMenuItem::SetEnabled)
        .Bool("Visible", &TMenuItem::SetVisible)
        .Event("OnClick", &TMenuItem::OnClick);
}

// TForm's reading of its own definition lives here, beside the loader.
void TForm::LoadDefinition(std::string_view text) {
    ::LoadDefinition(*this, text);
    // Runs after every component exists and has had Loaded called.
    BindFields();
}

// Reads the named resource's bytes and loads them as definition text.
void TForm::LoadDefinitionResource(const String& name) { LoadDefinition(ReadResource(name)); }
