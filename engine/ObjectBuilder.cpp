/*
 * Builds object trees from JSON for templates, scenes and copies, and writes trees back to JSON.
 * buildNode makes one object, or builds its template first, lays the node's values, components and
 * patches over it and recurses into the children. References met on the way are queued in a
 * BuildState shared by the whole build. Once the tree stands, resolveAll fills them in and runs
 * the data checks, and only then may a root become active. Cloning saves to JSON and builds from
 * that; validation builds, resolves and destroys the result without activating it.
 */
#include "engine/ObjectBuilder.h"

#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/DataJson.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace eng {
namespace {

// buildNode refuses any key not listed here, so a misspelt key is an error instead of being
// ignored. A new key must be added here as well as read.
const std::set<std::string> kNodeKeys = {"name",     "tag",   "layer",      "active",   "static",   "position",
                                         "rotation", "scale", "components", "children", "template", "patches"};

// A reference read before its target may exist, with all that is needed to look it up later. The
// JSON value is held by copy, because patch fields are read from a temporary. sceneRoots points at
// a list that is still growing; by the time of the lookup it holds every root, so a reference may
// name an object further down the file.
struct PendingRef {
    Json value;
    const TypeInfo* type;
    std::function<void(Object*)> assign;
    GameObject* fileRoot;                        // template files
    const std::vector<GameObject*>* sceneRoots;  // scene files
    std::string file, where;
};

// Lives for one build call. Contexts of nested templates point at the same state, so references
// from all files are resolved together and the depth count runs across files.
struct BuildState {
    std::vector<PendingRef> refs;
    std::vector<std::string> templateStack;  // catches a template that contains itself
    int nodeDepth = 0;                       // objects open on the way down, templates included
    const std::vector<std::shared_ptr<Asset>>* cloneAssets = nullptr;
    bool rootActive = true;  // the "active" the root held inactive during the build asks for
    // Components made from data, with where they were read, for their CheckData.
    struct Built {
        // A plain pointer, so the component must not be destroyed before resolveAll has run.
        Component* component;
        std::string file, where;
    };
    std::vector<Built> built;
};

// The loading context for one file. The state is shared, while file, fileRoot and sceneRoots say
// where reference paths start and which file an error names.
class BuildContext : public LoadContext {
public:
    BuildState* state = nullptr;
    GameObject* fileRoot = nullptr;
    const std::vector<GameObject*>* sceneRoots = nullptr;

    void DeferRef(const Json& value, const TypeInfo& targetType, std::function<void(Object*)> assign) override {
        // file and where are copied now because where changes with each object; an error found
        // later can still name the place the reference was read.
        state->refs.push_back({value, &targetType, std::move(assign), fileRoot, sceneRoots, file, where});
    }

    std::shared_ptr<Asset> ResolveAsset(const Json& value, const TypeInfo& type, const std::string& key) override {
        // Only copies use this form: the number is an index into the asset list gathered while
        // saving, and one past its end gives null. In data files the value goes to the base class
        // like any other.
        if (state->cloneAssets && value.is_object() && value.contains("$asset")) {
            size_t i = value["$asset"].get<size_t>();
            return i < state->cloneAssets->size() ? (*state->cloneAssets)[i] : nullptr;
        }
        return LoadContext::ResolveAsset(value, type, key);
    }
};

// The part after the last slash: "props/crate" gives "crate".
std::string stem(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Touches only what the node names. That is what lets a node with a template override single
// values and keep the rest.
void applyNodeValues(GameObject* g, const Json& node, BuildContext& ctx, bool keepInactive) {
    // Taken before the name is applied, so errors here show the object under its earlier name.
    const std::string path = g->transform()->Path();
    ctx.where = path;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("name", *it, "expected a text");
        g->setName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("tag", *it, "expected a text");
        g->setTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31)
            ctx.Fail("layer", *it, "expected a layer 0..31");
        g->setLayer(it->get<int>());
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) ctx.Fail("active", *it, "expected true or false");
        // The root has to stay inactive during the build, so its wanted state is parked. A
        // template's own value is parked first and the node using the template comes second, so
        // the node wins if it has the key.
        if (keepInactive)
            ctx.state->rootActive = it->get<bool>();
        else
            g->setActiveSelfSilently(it->get<bool>());
    }
    if (auto it = node.find("static"); it != node.end()) {
        if (!it->is_boolean()) ctx.Fail("static", *it, "expected true or false");
        g->setStatic(it->get<bool>());
    }
    Transform* t = g->transform();
    if (auto it = node.find("position"); it != node.end()) {
        Vector3 v;
        FieldTraits<Vector3>::load(v, *it, ctx, "position");
        t->setLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Quaternion q;
        FieldTraits<Quaternion>::load(q, *it, ctx, "rotation");
        t->setLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 v;
        FieldTraits<Vector3>::load(v, *it, ctx, "scale");
        t->setLocalScale(v);
    }
}

// Sets fields through the type's registered loaders. downcast turns the component into the pointer
// those loaders take, so type must fit the component. Unknown and read-only fields are errors.
void loadFields(Component* c, const TypeInfo& type, const Json& fields, BuildContext& ctx, bool skipTypeKey) {
    void* self = type.downcast(c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // In a "components" entry the type name sits among the fields; in a patch the fields are
        // an object of their own and nothing is skipped.
        if (skipTypeKey && it.key() == "type") continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Fail(it.key(), it.value(), "unknown field of " + type.name);
        if (!f->load) ctx.Fail(it.key(), it.value(), "read-only field of " + type.name);
        f->load(self, it.value(), ctx);
    }
}

// Each entry makes a new component. On a node with a template they join those the template made;
// changing an existing one takes a patch.
void addComponents(GameObject* g, const Json& list, BuildContext& ctx) {
    if (!list.is_array()) ctx.Fail("components", list, "expected an array");
    for (const Json& cj : list) {
        // Set again for each entry, because the previous one left its component's name in it.
        ctx.where = g->transform()->Path();
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.Fail("components", cj, "each component needs a \"type\"");
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // This check is what makes the static_cast to Component below valid.
        if (!type || !type->IsA(Component::StaticType())) ctx.Fail("type", cj["type"], "unknown component type");
        if (type == &Transform::StaticType())
            ctx.Fail("type", cj["type"], "the transform is set by the object's position, rotation and scale");
        if (!type->create) ctx.Fail("type", cj["type"], "abstract type cannot be made");
        std::unique_ptr<Object> o = type->create();
        auto* c = static_cast<Component*>(o.release());
        // The object takes ownership here, and c stays as a plain pointer for loading the fields.
        g->AddComponent(std::unique_ptr<Component>(c));
        ctx.where = g->transform()->Path() + " / " + type->name;
        loadFields(c, *type, cj, ctx, true);
        // Components of a copy are not recorded, so CheckData does not run for them.
        if (!ctx.state->cloneAssets) ctx.state->built.push_back({c, ctx.file, ctx.where});
    }
}

GameObject* buildNode(const Json& node, BuildContext& ctx, Transform* parent, bool fileRoot, bool holdInactive,
                      const std::string& defaultName);

// Changes components the template already made. A patch such as {"ref": "Body/Arm", "component":
// "Light", "fields": {...}} finds the object from the instance's root, then the component, then
// loads the fields. A path or component that is not there is an error, so a patch cannot silently
// lose its target when the template changes.
void applyPatches(GameObject* instance, const Json& patches, BuildContext& ctx) {
    if (!patches.is_array()) ctx.Fail("patches", patches, "expected an array");
    for (const Json& p : patches) {
        if (!p.is_object()) ctx.Fail("patches", p, "expected an object");
        for (auto it = p.begin(); it != p.end(); ++it)
            if (it.key() != "ref" && it.key() != "component" && it.key() != "fields")
                ctx.Fail(it.key(), it.value(), "unknown key of a patch");
        std::string path = p.value("ref", std::string());
        Transform* t = instance->transform()->Find(path);
        if (!t) ctx.Fail("ref", p.value("ref", Json()), "no object at this path in the template");
        if (!p.contains("component") || !p["component"].is_string())
            ctx.Fail("component", p, "a patch names its component");
        const TypeInfo* type = TypeRegistry::Get().Find(p["component"].get<std::string>());
        if (!type) ctx.Fail("component", p["component"], "unknown component type");
        Component* c = t->gameObject()->GetComponent(*type);
        if (!c) ctx.Fail("component", p["component"], "the template's object has no such component");
        // References inside a patch are read from the template instance, like its "ref".
        BuildContext local = ctx;
        local.fileRoot = instance;
        local.sceneRoots = nullptr;
        local.where = t->Path() + " / " + type->name;
        // Fields are looked up on the component's actual type, not the one the patch names, so a
        // patch naming a base type can still set fields of the derived one.
        loadFields(c, c->type(), p.value("fields", Json::object()), local, false);
    }
}

// Objects nest at most this deep, counted through templates: each file's JSON is
// bounded already, but a chain of templates is not.
constexpr int kMaxNodeDepth = 256;

// Takes one of two routes. Without a template it makes a new object. With one, the template's root
// is built by a nested call and becomes this node's object; the node's values, components and
// patches then go over it in that order, so a patch can also reach a component added just before.
// defaultName stands when no "name" is given.
GameObject* buildNode(const Json& node, BuildContext& ctx, Transform* parent, bool fileRoot, bool holdInactive,
                      const std::string& defaultName) {
    if (!node.is_object()) ctx.Fail("children", node, "an object node must be a JSON object");
    // The guard refers to the shared counter, so its destructor takes the level back on return and
    // on a throw alike. A node with a template holds one level while the template's root takes the
    // next.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{++ctx.state->nodeDepth};
    if (guard.depth > kMaxNodeDepth)
        ctx.Fail("children", Json(Json::value_t::discarded),
                 "objects nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kNodeKeys.count(it.key())) ctx.Fail(it.key(), it.value(), "unknown key of an object");

    GameObject* g = nullptr;
    if (auto tp = node.find("template"); tp != node.end()) {
        if (!tp->is_string()) ctx.Fail("template", *tp, "expected a resource path");
        const std::string path = tp->get<std::string>();
        // The stack holds the templates open on the way down, so A using B using A is caught.
        // Using the same template twice side by side is fine, as the first use has been popped by
        // then.
        for (auto& open : ctx.state->templateStack)
            if (open == path) ctx.Fail("template", *tp, "the template contains itself");
        std::shared_ptr<Asset> a;
        try {
            a = Resources::LoadOrThrow(path, Template::StaticType());
        } catch (const DataError&) {
            // A DataError passes through unchanged; other standard exceptions are reported against
            // this node's "template" key.
            throw;
        } catch (const std::exception& e) {
            ctx.Fail("template", *tp, e.what());
        }
        // a must stay in scope, since tpl->root() is read throughout the nested build.
        auto* tpl = static_cast<Template*>(a.get());
        // A fresh context makes the template's errors name its own file and its reference paths
        // start at its own root, not at the outer file's.
        BuildContext sub;
        sub.state = ctx.state;
        sub.file = tpl->file();
        ctx.state->templateStack.push_back(path);
        g = buildNode(tpl->root(), sub, parent, true, holdInactive, stem(path));
        // There is no pop when this throws; the whole BuildState is given up with the failed
        // build.
        ctx.state->templateStack.pop_back();
        ctx.where = g->transform()->Path();
        applyNodeValues(g, node, ctx, holdInactive);
        if (auto c = node.find("components"); c != node.end()) addComponents(g, *c, ctx);
        if (auto p = node.find("patches"); p != node.end()) applyPatches(g, *p, ctx);
    } else {
        if (node.contains("patches")) ctx.Fail("patches", node["patches"], "patches belong to a node with a template");
        g = new GameObject(defaultName);
        // Done before the object gets a parent or components, so nothing below it is active in the
        // scene while references are still open.
        if (holdInactive) g->setActiveSelfSilently(false);
        if (parent) g->transform()->SetParent(parent, false);
        if (fileRoot) ctx.fileRoot = g;
        applyNodeValues(g, node, ctx, holdInactive);
        if (auto c = node.find("components"); c != node.end()) addComponents(g, *c, ctx);
    }
    // On a node with a template these children are added to the ones the template made. They are
    // not held inactive themselves, since the root above them is.
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) ctx.Fail("children", *ch, "expected an array");
        for (const Json& child : *ch) buildNode(child, ctx, g->transform(), false, false, "GameObject");
    }
    return g;
}

// Finds the target of a queued reference: first the object its path leads to, then the object
// itself or one of its components, depending on the type the field wants.
Object* resolveRef(const PendingRef& r) {
    LoadContext err;
    err.file = r.file;
    err.where = r.where;
    const Json& v = r.value;
    // This form points at an object that exists already, by slot and generation. If it has been
    // destroyed, the result is null and not an error.
    if (v.is_object() && v.contains("id") && v.contains("generation")) {
        return Object::Lookup({v["id"].get<uint32_t>(), v["generation"].get<uint32_t>()});
    }
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        err.Fail("ref", v, "expected {\"ref\": \"path\"}");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "ref" && it.key() != "component") err.Fail(it.key(), it.value(), "unknown key of a reference");
    const std::string path = v["ref"].get<std::string>();
    Transform* t = nullptr;
    if (r.sceneRoots) {
        // In a scene the first part names a root and the rest is searched below it. For
        // "Level/Door", roots called Level are tried in turn until one has a Door, so an equal
        // name alone does not end the search.
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (GameObject* root : *r.sceneRoots)
            if (root->name() == first && (t = root->transform()->Find(rest))) break;
    } else if (r.fileRoot) {
        t = r.fileRoot->transform()->Find(path);
    }
    if (!t) err.Fail("ref", v, "no object at this path");
    GameObject* g = t->gameObject();
    const TypeInfo* want = r.type;
    if (v.contains("component")) {
        const TypeInfo* named =
            v["component"].is_string() ? TypeRegistry::Get().Find(v["component"].get<std::string>()) : nullptr;
        if (!named) err.Fail("component", v["component"], "unknown component type");
        // A named component may narrow the field's type but not leave it: a field of a base type
        // accepts the name of a derived one.
        if (!named->IsA(*want)) err.Fail("component", v["component"], "is not a " + want->name);
        want = named;
    }
    if (want == &GameObject::StaticType()) return g;
    if (!want->IsA(Component::StaticType())) err.Fail("ref", v, "a reference must point at an object or a component");
    Component* c = g->GetComponent(*want);
    if (!c) err.Fail("ref", v, "the object has no " + want->name);
    return c;
}

// References come first, so that CheckData sees them filled in. Both steps may throw, which the
// callers treat as a failed build.
void resolveAll(BuildState& state) {
    for (auto& r : state.refs) r.assign(resolveRef(r));
    state.refs.clear();
    // A component type may register a method "CheckData(const LoadContext&) const"
    // that refuses values it cannot run with (through Fail, naming the key). It runs
    // once everything is in, so an override may mend a template's value.
    for (auto& b : state.built) {
        const MethodInfo* check = b.component->type().FindMethod("CheckData");
        // The signature must match as well: a method of this name with other parameters is passed
        // over without an error.
        if (!check || check->arity() != 1 || check->parameterTypes[0] != typeid(LoadContext)) continue;
        LoadContext err;
        err.file = b.file;
        err.where = b.where;
        std::vector<std::any> args{std::any(err)};
        ObjectView::Of(b.component).Call(*check, args);
    }
    state.built.clear();
}

// Saved copies: references inside the tree become index paths from its root.
class CloneSaveContext : public SaveContext {
public:
    const GameObject* root = nullptr;
    // Assets are not written out but kept here and named by index. The shared pointers also keep
    // them loaded until the copy has taken them.
    std::vector<std::shared_ptr<Asset>> assets;

    Json RefToJson(const Object* target) override {
        const GameObject* g = dynamic_cast<const GameObject*>(target);
        const Component* c = dynamic_cast<const Component*>(target);
        if (c) g = c->gameObject();
        // Targets outside the copied tree, and null, go to the base class; only references within
        // the tree are turned into paths.
        if (!g || !g->transform()->IsChildOf(root->transform())) return SaveContext::RefToJson(target);
        std::string path;
        // Climbs from the target and puts each index in front: the second child of the root's
        // first child gives "#1", then "#0/#1". Indexes tell apart siblings with equal names. For
        // the root itself the path stays empty.
        for (const Transform* t = g->transform(); t != root->transform(); t = t->parent())
            path = "#" + std::to_string(t->GetSiblingIndex()) + (path.empty() ? "" : "/" + path);
        Json out{{"ref", path}};
        if (c) out["component"] = c->type().name;
        return out;
    }
    Json AssetToJson(const std::shared_ptr<Asset>& a) override {
        if (!a) return nullptr;
        // Added without looking for duplicates, so two fields sharing an asset get two indexes to
        // the same one.
        assets.push_back(a);
        return Json{{"$asset", assets.size() - 1}};
    }
};

// Writes the keys buildNode reads, so its output can be built again. Objects and components
// already waiting to be destroyed are left out, except for the root itself.
Json saveNode(const GameObject& g, SaveContext& ctx) {
    Json n = Json::object();
    n["name"] = g.name();
    n["tag"] = g.tag();
    n["layer"] = g.layer();
    n["active"] = g.activeSelf();
    if (g.isStatic()) n["static"] = true;
    const Transform* t = g.transform();
    n["position"] = FieldTraits<Vector3>::save(t->localPosition(), ctx);
    n["rotation"] = FieldTraits<Quaternion>::save(t->localRotation(), ctx);
    n["scale"] = FieldTraits<Vector3>::save(t->localScale(), ctx);
    Json comps = Json::array();
    for (auto& c : g.components()) {
        // The transform is covered by position, rotation and scale, and addComponents would refuse
        // it as a component.
        if (c.get() == t || c->destroyPending()) continue;
        const TypeInfo& type = c->type();
        Json cj{{"type", type.name}};
        const void* self = type.downcast(c.get());
        // Only fields that can be both saved and loaded are written, because loadFields treats a
        // field without a loader as an error.
        for (const FieldInfo* f : type.AllFields())
            if (f->save && f->load) cj[f->name] = f->save(self, ctx);
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json kids = Json::array();
    for (const Transform* k : t->children())
        if (!k->gameObject()->destroyPending()) kids.push_back(saveNode(*k->gameObject(), ctx));
    n["children"] = std::move(kids);
    return n;
}

// Builds a tree held inactive, resolves its references, then lets it go live.
GameObject* buildLive(const Json& node, const std::string& file, Transform* parent, const std::string& defaultName,
                      const std::vector<std::shared_ptr<Asset>>* cloneAssets, const Vector3* position,
                      const Quaternion* rotation, const std::string& nameSuffix) {
    BuildState state;
    state.cloneAssets = cloneAssets;
    BuildContext ctx;
    ctx.state = &state;
    ctx.file = file;
    GameObject* g = nullptr;
    try {
        g = buildNode(node, ctx, parent, true, true, defaultName);
        resolveAll(state);
    } catch (...) {
        // g is set once buildNode has returned; if the throw came from inside it, the root noted
        // in the context is used instead.
        if (g)
            DestroyImmediate(g);
        else if (ctx.fileRoot)
            DestroyImmediate(ctx.fileRoot);
        throw;
    }
    // Renaming waits until references are resolved, as paths go by name. Name and pose are final
    // before SetActive, so code that runs on activation sees them.
    g->setName(g->name() + nameSuffix);
    if (position) g->transform()->setPosition(*position);
    if (rotation) g->transform()->setRotation(*rotation);
    if (state.rootActive) g->SetActive(true);
    return g;
}

}  // namespace

// A template at "props/crate" whose root has no name comes out as "crate(Clone)".
GameObject* ObjectBuilder::Build(const Template& t, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    return buildLive(t.root(), t.file(), parent, stem(t.path()), nullptr, position, rotation, "(Clone)");
}

GameObject* ObjectBuilder::BuildNode(const Json& node, const std::string& file, Transform* parent) {
    return buildLive(node, file, parent, "GameObject", nullptr, nullptr, nullptr, "");
}

// The copy goes through JSON, so it carries just what saveNode writes; component state that is not
// a loadable field starts out as in a new component.
GameObject* ObjectBuilder::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    CloneSaveContext save;
    save.root = &original;
    Json node = saveNode(original, save);
    node["active"] = original.activeSelf();
    // With a parent, the saved local values are kept and apply relative to that parent.
    if (!position && !parent) {
        // A copy without a parent keeps the original's world pose.
        node["position"] = FieldTraits<Vector3>::save(original.transform()->position(), save);
        node["rotation"] = FieldTraits<Quaternion>::save(original.transform()->rotation(), save);
        node["scale"] = FieldTraits<Vector3>::save(original.transform()->lossyScale(), save);
    }
    // buildLive takes the address of the asset list, so save has to outlive the call.
    return buildLive(node, "copy of " + original.name(), parent, original.name(), &save.assets, position, rotation,
                     "(Clone)");
}

Json ObjectBuilder::Save(const GameObject& root) {
    CloneSaveContext save;
    save.root = &root;
    return saveNode(root, save);
}

// Builds all roots inactive, resolves references across them, and activates them only after that,
// so no root goes live beside a half-built one.
void ObjectBuilder::BuildScene(const Json& sceneFile, const std::string& file, Scene& scene) {
    LoadContext err;
    err.file = file;
    if (!sceneFile.is_object()) err.Fail("objects", sceneFile, "a scene file is a JSON object");
    for (auto it = sceneFile.begin(); it != sceneFile.end(); ++it)
        if (it.key() != "objects") err.Fail(it.key(), it.value(), "unknown key of a scene");
    // A file without "objects" is an empty scene.
    const Json& objects = sceneFile.contains("objects") ? sceneFile["objects"] : Json::array();
    if (!objects.is_array()) err.Fail("objects", objects, "expected an array");

    BuildState state;
    std::vector<GameObject*> roots;
    std::vector<bool> wantActive;
    BuildContext ctx;
    ctx.state = &state;
    ctx.file = file;
    ctx.sceneRoots = &roots;
    try {
        for (const Json& node : objects) {
            // The state is shared by all roots. Without this reset, a root with no "active" key
            // would take over a false from the one before.
            state.rootActive = true;
            roots.push_back(buildNode(node, ctx, nullptr, false, true, "GameObject"));
            wantActive.push_back(state.rootActive);
        }
        resolveAll(state);
    } catch (...) {
        for (GameObject* g : roots) DestroyImmediate(g);
        throw;
    }
    (void)scene;
    // Activating one root may destroy another; its Ref then reads as null and the loop skips it.
    // wantActive runs parallel to this list by index.
    std::vector<Ref<GameObject>> live(roots.begin(), roots.end());
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i] && wantActive[i]) live[i]->SetActive(true);
}

Json ObjectBuilder::ReadSceneFile(const std::string& name) {
    // The ending is added here, so name comes without it: "intro" reads scenes/intro.json under
    // the asset root.
    auto file = Paths::confine(Paths::assetRoot() / "scenes", name + ".json");
    if (!std::filesystem::is_regular_file(file)) throw DataError("no scene file " + file.string());
    return DataJson::ReadFile(file);
}

// Takes the same steps as a real build up to the resolved references and CheckData, and lets the
// first problem out as an exception. On success the tree is destroyed without having been
// activated.
void ObjectBuilder::Validate(const Template& t) {
    BuildState state;
    BuildContext ctx;
    ctx.state = &state;
    ctx.file = t.file();
    GameObject* g = nullptr;
    try {
        g = buildNode(t.root(), ctx, nullptr, true, true, stem(t.path()));
        resolveAll(state);
    } catch (...) {
        if (g)
            DestroyImmediate(g);
        else if (ctx.fileRoot)
            DestroyImmediate(ctx.fileRoot);
        throw;
    }
    DestroyImmediate(g);
}

void ObjectBuilder::ValidateScene(const Json& sceneFile, const std::string& file) {
    LoadContext err;
    err.file = file;
    // Read before the shape is checked, so the condition covers a file that is not an object; the
    // error for that is raised inside the try.
    const Json& objects = sceneFile.is_object() && sceneFile.contains("objects") ? sceneFile["objects"] : Json::array();
    BuildState state;
    std::vector<GameObject*> roots;
    BuildContext ctx;
    ctx.state = &state;
    ctx.file = file;
    ctx.sceneRoots = &roots;
    // Runs on success as well as on failure, since validation leaves no roots behind in either
    // case.
    auto cleanup = [&] {
        for (GameObject* g : roots) DestroyImmediate(g);
    };
    try {
        if (!sceneFile.is_object()) err.Fail("objects", sceneFile, "a scene file is a JSON object");
        for (auto it = sceneFile.begin(); it != sceneFile.end(); ++it)
            if (it.key() != "objects") err.Fail(it.key(), it.value(), "unknown key of a scene");
        // The wanted active state is not collected, as none of these roots goes live.
        for (const Json& node : objects) roots.push_back(buildNode(node, ctx, nullptr, false, true, "GameObject"));
        resolveAll(state);
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

}  // namespace eng
