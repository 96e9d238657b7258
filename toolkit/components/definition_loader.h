#pragma once
// Builds a form's components from a parsed window definition.
//
// Each class registers its published properties by name, in published order,
// with a setter (see publisher.h; the registration stands beside the class).
// The loader creates components in definition order (owned by
// the root form), applies each object's values in published order, binds
// events to the root's published handlers by name, sets component references
// once the whole tree is read, then tells every component loading finished.
// Errors name the line and what was wrong (definition::Error).

#include <any>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "toolkit/components/component.h"
#include "toolkit/components/definition_parser.h"
#include "toolkit/components/definition_source.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/graphics/picture.h"

class TLoadContext;

using TPropertySetter = std::function<void(TComponent& target, const definition::Value& value, TLoadContext& context)>;

struct TPropertyInfo {
    String Name;
    TPropertySetter Apply;
};

struct TClassInfo {
    String Name;
    String BaseName;                                       // empty for a root of the hierarchy
    std::function<TComponent*(TComponent* owner)> Create;  // empty: not creatable from a definition
    std::vector<TPropertyInfo> Properties;
};

class TClassRegistry {
public:
    static void Register(TClassInfo info);
    static const TClassInfo* Find(const String& name);
    static std::vector<String> Names();
    // The class's published properties, its bases' first; index = published order.
    static std::vector<const TPropertyInfo*> PublishedProperties(const String& className);
};

template <class E>
using TEnumTable = std::vector<std::pair<String, E>>;

// `; did you mean "X"?` naming the candidate closest to `wrong`, when one is
// near enough to be a slip of the keyboard; empty otherwise.
String DidYouMean(const String& wrong, const std::vector<String>& candidates);

class TLoadContext {
public:
    TLoadContext(TComponent& root, const THandlerTable& handlers, const TDefinitionSource& source)
        : FRoot(root), FHandlers(handlers), FSource(source) {}
    // Owns every component the definition creates.
    TComponent& Root() const { return FRoot; }

    [[noreturn]] static void Fail(int line, const String& message);
    static int AsInt(const definition::Value& v);
    static bool AsBool(const definition::Value& v);
    static const String& AsString(const definition::Value& v);
    static const String& AsIdent(const definition::Value& v);
    static TColor AsColor(const definition::Value& v);
    template <class E>
    static E AsEnum(const definition::Value& v, const TEnumTable<E>& table) {
        const String& id = AsIdent(v);
        for (auto& [name, value] : table)
            if (name == id) return value;
        // Only a failure pays for the list of names.
        std::vector<String> names;
        for (auto& [name, value] : table) names.push_back(name);
        Fail(v.line, "unknown value \"" + id + "\"" + DidYouMean(id, names) + ValueList(names));
    }
    template <class E>
    static unsigned AsSet(const definition::Value& v, const TEnumTable<E>& table) {
        if (v.kind != definition::Value::Kind::Set) Fail(v.line, "expected a set such as [a, b]");
        unsigned bits = 0;
        for (const String& item : v.items) {
            definition::Value one{definition::Value::Kind::Identifier, 0, item, {}, v.line};
            bits |= unsigned(AsEnum(one, table));
        }
        return bits;
    }

    // The root form's handler of that name, as the given event type.
    template <class E>
    E Handler(const definition::Value& v) {
        const String& name = AsIdent(v);
        const std::any* handler = FHandlers.FindHandler(name);
        if (!handler) Fail(v.line, FRoot.ClassName() + " has no handler named \"" + name + "\"");
        if (const E* event = std::any_cast<E>(handler)) return *event;
        Fail(v.line, "handler " + name + " does not have the shape this event needs");
    }

    // Runs once the whole tree has been read (component references).
    void Defer(std::function<void()> step) { FDeferred.push_back(std::move(step)); }
    void RunDeferred();
    // Work that the property being applied started in the background (a
    // picture decoding). `finish` waits for it and throws what it failed
    // with; the loader calls it once everything else is loaded, or as soon
    // as loading fails, and reports its error as the property's own, so
    // errors come as if the work had been done on the spot.
    void Await(std::function<void()> finish);
    // Waits for all of it, in order; throws the first failure.
    void FinishAwaited();
    void SetCurrentProperty(const String& name, int line) {
        FPropertyName = name;
        FPropertyLine = line;
    }
    // The root or a component it owns, by name; fails on the value's line.
    TComponent* Component(const definition::Value& v);
    // Reads a resource("name") value into the picture, from where the
    // definition came from. A picture that cannot be had fails the load, or,
    // where the source takes reports, is noted once and left empty.
    void LoadPicture(TPicture& picture, const definition::Value& v);
    // The pictures LoadPicture left out, one line each, in the order of the
    // text and once a name; complete once FinishAwaited has run.
    std::vector<String> PictureProblems() const;

private:
    // "; one of a, b, c" for a short list of the values allowed; empty for a long one.
    static String ValueList(const std::vector<String>& names);
    struct TAwaited {
        String Property;
        int Line;
        std::function<void()> Finish;
    };
    TComponent& FRoot;
    const THandlerTable& FHandlers;
    const TDefinitionSource& FSource;
    struct TPictureUse {
        String Name;
        int Line;
        std::optional<String> Problem;  // why it was left out
        std::optional<String> Damage;   // what is wrong with it, though shown
    };
    void PictureFailed(std::size_t use, const String& why);
    std::vector<TPictureUse> FPictureUses;
    std::vector<std::function<void()>> FDeferred;
    std::vector<TAwaited> FAwaited;
    String FPropertyName;
    int FPropertyLine = 0;
};

// Reads the source's text as a definition without building anything, so a
// page can be checked before there is a display; throws EDefinitionError
// naming the file and the line when its form is wrong. What it names
// (classes, properties, values) is checked when it is loaded.
void CheckDefinitionForm(const TDefinitionSource& source);

// Reads a definition into its root (a form; see TForm::LoadDefinition),
// binding events to the handlers the root publishes. Throws
// definition::Error naming the line. Returns the pictures left out, one line
// each, for the source's report once the root is complete.
std::vector<String> LoadDefinition(TComponent& root, const THandlerTable& handlers, const TDefinitionSource& source);
