#pragma once
// Registration of a class's published properties: each class states, beside
// its own code, the properties a window definition may set, in published
// order, with a setter (or a field) and the kind of value each takes.
//
//     TPublisher<TLabel>("TLabel", "TGraphicControl")
//         .ControlBasics()
//         .Bool("WordWrap", &TLabel::SetWordWrap)
//         .MouseEvents()
//         .Register();

#include <type_traits>

#include "toolkit/components/definition_loader.h"
#include "toolkit/core/strings.h"
#include "toolkit/graphics/bitmap.h"

// Token tables of the enumerations most classes publish.
extern const TEnumTable<TAnchorKind> AnchorKinds;
extern const TEnumTable<TAlign> AlignValues;
extern const TEnumTable<TAlignment> AlignmentValues;
extern const TEnumTable<TTextLayout> LayoutValues;
extern const TEnumTable<TBevelCut> BevelCutValues;
extern const TEnumTable<TBorderStyle> BorderStyleValues;

// The whole numbers a definition may give each kind of value: far beyond
// any real page, and small enough that the arithmetic on positions, sizes
// and font heights never leaves an int.
struct TIntRange {
    int Min, Max;
};
inline constexpr TIntRange PositionRange{-32768, 32767};
inline constexpr TIntRange SizeRange{0, 32767};
// Text a screen can show: glyphs larger than this take megabytes each to draw.
inline constexpr TIntRange FontHeightRange{-256, 256};

// The value as an int within the range; fails naming the property otherwise.
int RangedInt(const String& name, const definition::Value& value, TIntRange range);

void SetFontCharset(TFont& font, const definition::Value& value);
void SetFontStyle(TFont& font, const definition::Value& value);

// Fluent registration of one class's published properties.
template <class T>
class TPublisher {
public:
    TPublisher(const String& name, const String& baseName, bool creatable = true) {
        FInfo.Name = name;
        FInfo.BaseName = baseName;
        if constexpr (std::is_constructible_v<T, TComponent*>) {
            if (creatable) FInfo.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
        }
    }
    TPublisher(const TPublisher&) = delete;
    TPublisher& operator=(const TPublisher&) = delete;

    TPublisher& Custom(const String& name, std::function<void(T&, const definition::Value&, TLoadContext&)> set) {
        FInfo.Properties.push_back(
            {name, [set](TComponent& c, const definition::Value& v, TLoadContext& ctx) { set(Self(c), v, ctx); }});
        return *this;
    }
    // Accepted and kept nowhere: values only a form designer uses.
    TPublisher& Ignored(const String& name) {
        return Custom(name, [](T&, const definition::Value&, TLoadContext&) {});
    }
    template <class S, class V>
    TPublisher& Int(const String& name, void (S::*set)(V)) {
        return Custom(name,
                      [set](T& t, const definition::Value& v, TLoadContext&) { (t.*set)(V(TLoadContext::AsInt(v))); });
    }
    template <class S, class V>
    TPublisher& Int(const String& name, void (S::*set)(V), TIntRange range) {
        return Custom(name, [set, name, range](T& t, const definition::Value& v, TLoadContext&) {
            (t.*set)(V(RangedInt(name, v, range)));
        });
    }
    template <class S, class V>
    TPublisher& Int(const String& name, V S::*field, TIntRange range) {
        return Custom(name, [field, name, range](T& t, const definition::Value& v, TLoadContext&) {
            t.*field = V(RangedInt(name, v, range));
        });
    }
    // A field of any integer type; the value is converted as a setter's argument would be.
    template <class S, class V>
    TPublisher& Int(const String& name, V S::*field) {
        return Custom(
            name, [field](T& t, const definition::Value& v, TLoadContext&) { t.*field = V(TLoadContext::AsInt(v)); });
    }
    template <class S>
    TPublisher& Bool(const String& name, void (S::*set)(bool)) {
        return Custom(name,
                      [set](T& t, const definition::Value& v, TLoadContext&) { (t.*set)(TLoadContext::AsBool(v)); });
    }
    template <class S>
    TPublisher& Bool(const String& name, bool S::*field) {
        return Custom(name,
                      [field](T& t, const definition::Value& v, TLoadContext&) { t.*field = TLoadContext::AsBool(v); });
    }
    template <class S>
    TPublisher& Str(const String& name, void (S::*set)(const String&)) {
        return Custom(name,
                      [set](T& t, const definition::Value& v, TLoadContext&) { (t.*set)(TLoadContext::AsString(v)); });
    }
    template <class S>
    TPublisher& Str(const String& name, String S::*field) {
        return Custom(
            name, [field](T& t, const definition::Value& v, TLoadContext&) { t.*field = TLoadContext::AsString(v); });
    }
    template <class S>
    TPublisher& Color(const String& name, void (S::*set)(TColor)) {
        return Custom(name,
                      [set](T& t, const definition::Value& v, TLoadContext&) { (t.*set)(TLoadContext::AsColor(v)); });
    }
    template <class S, class E>
    TPublisher& Enum(const String& name, const TEnumTable<E>& table, void (S::*set)(E)) {
        return Custom(name, [set, &table](T& t, const definition::Value& v, TLoadContext&) {
            (t.*set)(TLoadContext::AsEnum(v, table));
        });
    }
    template <class S, class B, class E>
    TPublisher& Set(const String& name, const TEnumTable<E>& table, void (S::*set)(B)) {
        return Custom(name, [set, &table](T& t, const definition::Value& v, TLoadContext&) {
            (t.*set)(B(TLoadContext::AsSet(v, table)));
        });
    }
    template <class S>
    TPublisher& Strings(const String& name, void (S::*set)(const TStrings&)) {
        return Custom(name, [set](T& t, const definition::Value& v, TLoadContext&) {
            if (v.kind != definition::Value::Kind::StringList) TLoadContext::Fail(v.line, "expected a list of strings");
            TStrings lines;
            for (const String& s : v.items) lines.Add(s);
            (t.*set)(lines);
        });
    }
    // A reference to another component; set once the whole tree is read.
    template <class S, class C>
    TPublisher& Ref(const String& name, void (S::*set)(C*)) {
        return Custom(name, [name, set](T& t, const definition::Value& v, TLoadContext& ctx) {
            TLoadContext::AsIdent(v);
            // Runs after the properties' own error handling: it names the property itself.
            ctx.Defer([&t, name, set, v, &ctx] {
                try {
                    TComponent* c = ctx.Component(v);
                    auto* typed = dynamic_cast<C*>(c);
                    if (!typed)
                        TLoadContext::Fail(v.line, v.text + " is a " + c->ClassName() + ", which does not fit here");
                    (t.*set)(typed);
                } catch (const definition::Error& e) {
                    TLoadContext::Fail(e.line(), name + ": " + e.message());
                } catch (const std::exception& e) {
                    TLoadContext::Fail(v.line, name + ": " + e.what());
                }
            });
        });
    }
    template <class S, class E>
    TPublisher& Event(const String& name, E S::*field) {
        return Custom(name, [field](T& t, const definition::Value& v, TLoadContext& ctx) {
            t.*field = ctx.template Handler<E>(v);
        });
    }
    template <class S, class E>
    TPublisher& Event(const String& name, void (S::*set)(E)) {
        return Custom(name, [set](T& t, const definition::Value& v, TLoadContext& ctx) {
            (t.*set)(ctx.template Handler<std::decay_t<E>>(v));
        });
    }
    // A picture given as resource("file"): embedded, or beside a page file.
    template <class S>
    TPublisher& Picture(const String& name, TPicture& (S::*get)()) {
        return Custom(name,
                      [get](T& t, const definition::Value& v, TLoadContext& ctx) { ctx.LoadPicture((t.*get)(), v); });
    }
    // Font.Name, Font.Height, Font.Color, Font.Style and Font.Charset.
    TPublisher& FontOf(TFont& (T::*get)()) {
        Custom("Font.Charset",
               [get](T& t, const definition::Value& v, TLoadContext&) { SetFontCharset((t.*get)(), v); });
        Custom("Font.Color", [get](T& t, const definition::Value& v, TLoadContext&) {
            (t.*get)().SetColor(TLoadContext::AsColor(v));
        });
        Custom("Font.Height", [get](T& t, const definition::Value& v, TLoadContext&) {
            (t.*get)().SetHeight(RangedInt("Font.Height", v, FontHeightRange));
        });
        Custom("Font.Name", [get](T& t, const definition::Value& v, TLoadContext&) {
            (t.*get)().SetName(TLoadContext::AsString(v));
        });
        Custom("Font.Style", [get](T& t, const definition::Value& v, TLoadContext&) { SetFontStyle((t.*get)(), v); });
        return *this;
    }

    // Property groups most controls publish, each in its published order.
    // They name the control's members through T, so the registry compiles
    // without the controls, which sit in the layer above it.
    TPublisher& Bounds() {
        return Int("Left", &T::SetLeft, PositionRange)
            .Int("Top", &T::SetTop, PositionRange)
            .Int("Width", &T::SetWidth, SizeRange)
            .Int("Height", &T::SetHeight, SizeRange)
            .Ignored("Cursor")
            .Str("Hint", &T::SetHint)
            .Ignored("HelpContext");
    }
    TPublisher& Placement() {
        return Enum("Align", AlignValues, &T::SetAlign)
            .Set("Anchors", AnchorKinds, &T::SetAnchors)
            .Ignored("Constraints")
            .Bool("Enabled", &T::SetEnabled)
            .Ignored("ParentShowHint")
            .Ignored("ShowHint")
            .Bool("Visible", &T::SetVisible)
            .Str("AccessibleName", &T::SetAccessibleName);
    }
    TPublisher& Look() {
        return Str("Caption", &T::SetCaption)
            .Color("Color", &T::SetColor)
            .FontOf(static_cast<TFont& (T::*)()>(&T::Font))
            .Bool("ParentColor", &T::SetParentColor)
            .Bool("ParentFont", &T::SetParentFont);
    }
    // Bounds, placement and look: what a visible control publishes first.
    TPublisher& ControlBasics() { return Bounds().Placement().Look(); }
    TPublisher& MouseEvents() {
        return Event("OnClick", &T::OnClick)
            .Event("OnMouseDown", &T::OnMouseDown)
            .Event("OnMouseMove", &T::OnMouseMove)
            .Event("OnMouseUp", &T::OnMouseUp)
            .Event("OnMouseEnter", &T::OnMouseEnter)
            .Event("OnMouseLeave", &T::OnMouseLeave);
    }

    // Hands the class to the registry; the publisher is spent afterwards.
    void Register() { TClassRegistry::Register(std::move(FInfo)); }

private:
    static T& Self(TComponent& c) { return static_cast<T&>(c); }
    TClassInfo FInfo;
};
