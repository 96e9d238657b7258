/*
 * Builds a component tree from a parsed window definition. LoadDefinition checks the root's class.
 * ApplyProperties then sets each node's properties in the order its class chain publishes them.
 * CreateChildren creates each child with the root as owner, names it, nests it and recurses depth
 * first. Deferred steps run next, then Loaded on every created component and on the root. Pictures
 * start decoding during the load. The work that completes them is queued by Await and always run
 * by FinishAwaited; with an OnPictureProblem handler on the source, picture failures are kept and
 * returned by PictureProblems instead of thrown.
 */
#include "toolkit/components/definition_loader.h"
#include "toolkit/graphics/jpeg_image.h"

#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <map>

using definition::Value;
using Kind = definition::Value::Kind;

namespace {

// A function-local static, so the map is built on first use, whatever order other statics are
// initialised in.
std::map<String, TClassInfo>& Classes() {
    static std::map<String, TClassInfo> classes;
    return classes;
}

// The names a colour may take; AsColor uses this table for any value that is not a number.
const TEnumTable<TColor> NamedColors = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clNavy", clNavy},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clInfoBk", clInfoBk},
    {"clBtnHighlight", clBtnHighlight},
};

void CreateChildren(const definition::Node& node, TComponent& parent, TLoadContext& ctx,
                    std::vector<TComponent*>& created);

// Called while handling the error a property's value failed with: fails
// with it as the property's own, on the value's line where it names none.
[[noreturn]] void FailNamingProperty(const String& name, int line) {
    // Rethrows the exception being handled, so this must be called inside a catch block.
    try {
        throw;
    } catch (const definition::Error& e) {
        // Which property was at fault, when the value alone does not say.
        if (e.message().rfind(name + ": ", 0) == 0) throw;
        // A definition error keeps its own line; any other exception takes the property's line.
        TLoadContext::Fail(e.line(), name + ": " + e.message());
    } catch (const std::exception& e) {
        TLoadContext::Fail(line, name + ": " + e.what());
    }
}

[[noreturn]] void FailUnknownClass(const definition::Node& node) {
    TLoadContext::Fail(
        node.line, "unknown class \"" + node.className + "\"" + DidYouMean(node.className, TClassRegistry::Names()));
}

// How many single-letter edits, case aside, turn one name into the other.
std::size_t EditDistance(const String& a, const String& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Levenshtein distance kept in one row: row[j] is the distance between the first i letters of
    // a and the first j of b, and diagonal keeps the previous row's row[j-1]. "Colour" and "color"
    // are 1 apart.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

void ApplyProperties(TComponent& component, const definition::Node& node, TLoadContext& ctx) {
    // Base-class properties come first, so they get the lower indices.
    std::vector<const TPropertyInfo*> published = TClassRegistry::PublishedProperties(component.ClassName());
    std::vector<std::pair<std::size_t, const definition::Property*>> ordered;
    for (const definition::Property& p : node.properties) {
        auto it = std::find_if(published.begin(), published.end(), [&](auto* info) { return info->Name == p.name; });
        // An unknown property fails at once, before any property of the node is applied.
        if (it == published.end()) {
            std::vector<String> names;
            for (const TPropertyInfo* info : published) names.push_back(info->Name);
            TLoadContext::Fail(p.line,
                               node.className + " has no property \"" + p.name + "\"" + DidYouMean(p.name, names));
        }
        // The published position is kept so properties apply in publishing order, not in the order
        // of the text.
        ordered.emplace_back(std::size_t(it - published.begin()), &p);
    }
    // A stable sort, so a property written twice is applied in the order written.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [index, p] : ordered) {
        try {
            // Recorded so that Await attaches this property's name and line to work that finishes
            // later.
            ctx.SetCurrentProperty(p->name, p->line);
            published[index]->Apply(component, p->value, ctx);
        } catch (...) {
            // Any exception from Apply becomes a definition error that names the property.
            FailNamingProperty(p->name, p->line);
        }
    }
}

void CreateChildren(const definition::Node& node, TComponent& parent, TLoadContext& ctx,
                    std::vector<TComponent*>& created) {
    for (const definition::Node& child : node.children) {
        const TClassInfo* info = TClassRegistry::Find(child.className);
        if (!info) FailUnknownClass(child);
        if (!info->Create)
            TLoadContext::Fail(child.line, "class " + child.className + " cannot be created from a definition");
        // Every component is owned by the root, however deep it is nested. Names are therefore
        // unique across the whole definition, and Component finds any of them through the root.
        TComponent* component = info->Create(&ctx.Root());
        // Cleared again by Loaded in LoadDefinition.
        component->BeginLoading();
        // Parents come before their children in this list, and that is the order in which Loaded
        // is called.
        created.push_back(component);
        try {
            component->SetName(child.name);
        } catch (const std::exception&) {
            // A duplicate name fails on the child's line.
            TLoadContext::Fail(child.line, "a component named " + child.name + " already exists");
        }
        component->SetParentComponent(&parent);
        // A parent's properties are set before any of its children is created.
        ApplyProperties(*component, child, ctx);
        CreateChildren(child, *component, ctx, created);
    }
}

}  // namespace

String DidYouMean(const String& wrong, const std::vector<String>& candidates) {
    // A slip: a third of the letters at most, and never more than three.
    const std::size_t allowed = std::clamp<std::size_t>(wrong.size() / 3, 1, 3);
    const String* best = nullptr;
    // Starting above the limit means only candidates within it can win; among equal distances, the
    // first candidate wins.
    std::size_t bestDistance = allowed + 1;
    for (const String& c : candidates) {
        // A length gap larger than the limit rules a candidate out without computing its distance.
        if (c.size() > wrong.size() + allowed || wrong.size() > c.size() + allowed) continue;
        const std::size_t d = EditDistance(wrong, c);
        if (d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    // Empty when no candidate is close enough, so callers append it unconditionally.
    return best ? "; did you mean \"" + *best + "\"?" : String();
}

String TLoadContext::ValueList(const std::vector<String>& names) {
    constexpr std::size_t MostListed = 12;
    // A list that is empty or longer than MostListed gives nothing rather than a cut-down list.
    if (names.empty() || names.size() > MostListed) return {};
    String list = "; one of ";
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
    return list;
}

// ---- registry ----------------------------------------------------------

std::vector<String> TClassRegistry::Names() {
    std::vector<String> names;
    for (const auto& [name, info] : Classes()) names.push_back(name);
    return names;
}

void TClassRegistry::Register(TClassInfo info) {
    String name = info.Name;
    // A second registration under the same name replaces the first.
    Classes()[name] = std::move(info);
}

const TClassInfo* TClassRegistry::Find(const String& name) {
    auto it = Classes().find(name);
    // A std::map entry does not move, so the pointer holds while the entry exists.
    return it == Classes().end() ? nullptr : &it->second;
}

std::vector<const TPropertyInfo*> TClassRegistry::PublishedProperties(const String& className) {
    std::vector<const TClassInfo*> chain;
    // Walks up the BaseName links from the class; a base that is not registered ends the chain
    // there.
    for (const TClassInfo* info = Find(className); info; info = info->BaseName.empty() ? nullptr : Find(info->BaseName))
        chain.push_back(info);
    std::vector<const TPropertyInfo*> result;
    // Reversed so the base's properties come first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropertyInfo& p : (*it)->Properties) result.push_back(&p);
    return result;
}

// ---- context -----------------------------------------------------------

void TLoadContext::Fail(int line, const String& message) { throw definition::Error(line, message); }

int TLoadContext::AsInt(const Value& v) {
    if (v.kind != Kind::Integer) Fail(v.line, "expected a whole number");
    // Checked on the wider value before it is narrowed.
    if (v.integer < INT_MIN || v.integer > INT_MAX) Fail(v.line, "number out of range");
    return int(v.integer);
}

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

TColor TLoadContext::AsColor(const Value& v) {
    if (v.kind == Kind::Integer) {
        // Any unsigned 32-bit value is accepted; negative values are refused.
        if (v.integer < 0 || v.integer > 0xFFFFFFFFLL) Fail(v.line, "colour value out of range");
        return TColor(v.integer);
    }
    return AsEnum(v, NamedColors);
}

TComponent* TLoadContext::Component(const Value& v) {
    const String& name = AsIdent(v);
    // The root is not among its own components, so it is matched by name first.
    if (name == FRoot.Name()) return &FRoot;
    TComponent* c = FRoot.FindComponent(name);
    if (!c) Fail(v.line, "no component named \"" + name + "\"");
    return c;
}

namespace {

// Qt's convention for a picture with twice the pixels each way: NAME@2x.EXT.
String DoubleResolutionName(const String& name) {
    const auto dot = name.rfind('.');
    return dot == String::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot);
}

// The highest ratio of device pixels to logical ones among the screens.
double ScreenPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

}  // namespace

void TLoadContext::LoadPicture(TPicture& picture, const Value& v) {
    if (v.kind != Kind::Resource) Fail(v.line, "expected a picture as resource(\"file\")");
    // An index rather than a pointer, since FPictureUses can reallocate as more pictures are read.
    const std::size_t use = FPictureUses.size();
    FPictureUses.push_back({v.text, v.line, {}, {}});
    // On a screen with more device pixels than logical ones, a JPEG with
    // twice the pixels beside it is shown from that, at the same size.
    const String doubledName = DoubleResolutionName(v.text);
    bool doubled = false;
    // Any read failure leaves doubled false, and so does a file that is not a JPEG.
    if (ScreenPixelRatio() > 1.0) try {
            auto bytes = std::make_shared<const std::string>(FSource.ReadNamed(doubledName));
            if (IsJpegData(*bytes)) {
                picture.StartLoadFromBytes(std::move(bytes), 2.0);
                doubled = true;
            }
        } catch (const std::exception&) {
            // None, or none that can be read: the picture as named.
        }
    // Otherwise it is there for a print, read only if one is made.
    picture.SharperSource = nullptr;
    if (!doubled)
        picture.SharperSource = [read = FSource.NamedReader(), doubledName]() -> std::unique_ptr<TGraphic> {
            const String bytes = read(doubledName);
            if (!IsJpegData(bytes)) return nullptr;
            auto sharper = std::make_unique<TJPEGImage>();
            sharper->StartLoading(bytes, {}, 2.0);
            sharper->FinishLoading();
            return sharper;
        };
    try {
        // A JPEG's pixels are decoded while the rest of the definition is
        // read, or already are; one read ahead stops where a sharper one is
        // shown instead.
        std::optional<TPictureAhead> ahead = FSource.TakePictureAhead(v.text);
        if (!doubled && ahead) picture.StartLoadAhead(std::move(*ahead));
        else if (!doubled) picture.StartLoadFromBytes(std::make_shared<const std::string>(FSource.ReadNamed(v.text)));
    } catch (const std::exception& e) {
        // With a problem handler, the failure is recorded and the picture left unloaded. Without
        // one, PictureFailed throws.
        PictureFailed(use, e.what());
        return;
    }
    // The picture is captured by reference. That holds because FinishAwaited runs before
    // LoadDefinition returns or rethrows.
    Await([this, &picture, use, doubled, name = v.text] {
        try {
            picture.FinishLoading();
        } catch (const std::exception& e) {
            // A damaged double-resolution picture gives way to the one named.
            try {
                // For a picture that is not doubled, the decode failure is rethrown into the catch
                // below.
                if (!doubled) throw;
                // The doubled picture failed, so the named file is read and loaded now, without
                // background decoding.
                picture.LoadFromBytes(FSource.ReadNamed(name));
            } catch (const std::exception& failed) {
                PictureFailed(use, failed.what());
                return;
            }
        }
        // Shown as far as it decoded, and said.
        if (const TGraphic* g = picture.Graphic(); g && !g->Damage().empty()) FPictureUses[use].Damage = g->Damage();
    });
}

void TLoadContext::PictureFailed(std::size_t use, const String& why) {
    TPictureUse& u = FPictureUses[use];
    // Without a handler this throws at once on the picture's line; otherwise the reason is kept
    // for PictureProblems.
    if (!FSource.OnPictureProblem) Fail(u.Line, "picture \"" + u.Name + "\" cannot be used: " + why);
    u.Problem = why;
}

std::vector<String> TLoadContext::PictureProblems() const {
    // In the order of the text, however late a decoding failed; once a name.
    std::vector<String> problems;
    std::set<String> reported;
    for (const TPictureUse& u : FPictureUses) {
        // Skips uses with no problem and names already reported, so a picture used twice is
        // reported once, at its first use with a problem.
        if (!(u.Problem || u.Damage) || !reported.insert(u.Name).second) continue;
        const String where = FSource.Name() + ":" + std::to_string(u.Line) + ": picture \"" + u.Name + "\"";
        problems.push_back(u.Problem ? where + " is left out: " + *u.Problem
                                     : where + " is damaged: " + *u.Damage + "; what decoded is shown");
    }
    return problems;
}

void TLoadContext::RunDeferred() {
    // Run in the order added and cleared afterwards, so a second call does nothing.
    for (auto& step : FDeferred) step();
    FDeferred.clear();
}

void TLoadContext::Await(std::function<void()> finish) {
    // The current property is captured so that a later failure names it.
    FAwaited.push_back({FPropertyName, FPropertyLine, std::move(finish)});
}

void TLoadContext::FinishAwaited() {
    // Taken and then cleared, so the member is empty whatever state a moved-from vector is left
    // in.
    std::vector<TAwaited> awaited = std::move(FAwaited);
    FAwaited.clear();
    std::exception_ptr first;
    const TAwaited* failed = nullptr;
    // Every one is waited for, even after a failure: none may outlive the load.
    for (const TAwaited& a : awaited) {
        try {
            a.Finish();
        } catch (...) {
            // Only the first failure is kept; later ones are dropped once every step has run.
            if (!first) {
                first = std::current_exception();
                failed = &a;
            }
        }
    }
    if (!first) return;
    try {
        std::rethrow_exception(first);
    } catch (...) {
        // Rethrown inside a catch because FailNamingProperty rethrows the exception being handled.
        FailNamingProperty(failed->Property, failed->Line);
    }
}

// ---- loading -----------------------------------------------------------

void CheckDefinitionForm(const TDefinitionSource& source) {
    try {
        // Only the parse is checked: a syntax error becomes an EDefinitionError carrying the
        // source's name, and nothing is created.
        source.Tree();
    } catch (const definition::Error& e) {
        throw EDefinitionError(source.Name(), e.line(), e.message());
    }
}

std::vector<String> LoadDefinition(TComponent& root, const THandlerTable& handlers, const TDefinitionSource& source) {
    const definition::Node& tree = source.Tree();
    // The root must be exactly the class the definition names; a derived or base class does not
    // match.
    if (tree.className != root.ClassName())
        TLoadContext::Fail(tree.line, "the definition is for a " + tree.className + ", not a " + root.ClassName());
    if (!TClassRegistry::Find(tree.className)) FailUnknownClass(tree);
    TLoadContext ctx(root, handlers, source);
    root.SetName(tree.name);
    root.BeginLoading();
    std::vector<TComponent*> created;
    try {
        ApplyProperties(root, tree, ctx);
        CreateChildren(tree, root, ctx, created);
        // Deferred steps run after every component is created and its properties applied.
        ctx.RunDeferred();
        // Components in creation order first, and the root last.
        for (TComponent* c : created) c->Loaded();
        root.Loaded();
    } catch (...) {
        // Work awaited was started further up the text: its failure comes first.
        ctx.FinishAwaited();
        throw;
    }
    ctx.FinishAwaited();
    // Reached only when every step succeeded, so the returned list holds only problems the handler
    // allowed.
    return ctx.PictureProblems();
}
