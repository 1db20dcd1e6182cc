/*
 * Implements run-time reflection: a registry of TypeInfo records found by full name, short name or
 * C++ type, and the reads, writes and calls made through them. Member lookups walk from a type to
 * its bases; ObjectView first finds the address of the part that declared the member, then calls
 * the function stored in the record. Annotation queries, the text form of a value, and loading and
 * saving structs as JSON build on the same records. The registry and the text forms each have a
 * shared mutex, taken exclusively only to add.
 */
#include "engine/TypeRegistry.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/DataJson.h"

namespace eng {

const TypeInfo& Object::StaticType() {
    // Registers on the first call; a function-local static is initialized once even when several
    // threads arrive together.
    static const TypeInfo& info = RegisterType<Object>("eng::Object", __FILE__);
    return info;
}
const TypeInfo& Object::type() const {
    return StaticType();
}
void Object::RegisterMembers(TypeBuilder<Object>&) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, which works because the registry keeps one record per name
    // and Add refuses a second.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain was gathered from derived to base, so walking it backwards puts the fields of the
    // outermost base first. The pointers lead into the types' own field lists.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    // The nearest type wins: a field of a derived type hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

void* TypeInfo::Upcast(void* self, const TypeInfo& to) const {
    // A base part may lie at another address than the whole object, so each step applies the
    // conversion of the type being left. Null comes back when the target is not among the bases or
    // a step has no conversion; a null self also stays null.
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &to) return self;
        if (!t->base) break;
        if (!t->toBase) return nullptr;
        if (self) self = t->toBase(self);
    }
    return nullptr;
}

const EventInfo* TypeInfo::FindEvent(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& e : t->events)
            if (e.name == n) return &e;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    std::unique_lock lock(mutex_);
    // Checked under the same lock as the insertion, so two threads cannot both add a name. It
    // throws before a container is touched, which leaves the registry as it was.
    if (byName_.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
    // The record keeps its address when the list grows, so the maps and callers can hold plain
    // pointers to it.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byShortName_.emplace(raw->shortName, raw);
    byCpp_[raw->cppType] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    std::shared_lock lock(mutex_);
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    auto [lo, hi] = byShortName_.equal_range(name);
    // A short name counts only when a single type has it. If two share it the result is null, and
    // the full name is needed.
    if (lo != hi && std::next(lo) == hi) return lo->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    std::shared_lock lock(mutex_);
    auto it = byCpp_.find(t);
    return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::shared_lock lock(mutex_);
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

const TypeInfo* TypeRegistry::FindInModule(const std::string& name, const std::string& module) const {
    std::shared_lock lock(mutex_);
    // Full names only; unlike Find, this does not fall back to short ones.
    auto it = byName_.find(name);
    return it != byName_.end() && it->second->module == module ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::FindQualified(const std::string& qualifiedName) const {
    auto comma = qualifiedName.find(',');
    if (comma == std::string::npos) return Find(qualifiedName);
    auto trim = [](std::string s) {
        size_t a = s.find_first_not_of(' ');
        size_t b = s.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    // "game.Door, td_game" is split at the comma and trimmed to the name "game.Door" and the
    // module "td_game", the form that ModuleOfFile produces. Text without a comma went to Find
    // above, where a short name is accepted as well.
    return FindInModule(trim(qualifiedName.substr(0, comma)), trim(qualifiedName.substr(comma + 1)));
}

void TypeRegistry::AddView(std::type_index held, ViewFn view) {
    std::unique_lock lock(mutex_);
    views_[held] = std::move(view);
}

const TypeRegistry::ViewFn* TypeRegistry::FindView(std::type_index held) const {
    std::shared_lock lock(mutex_);
    auto it = views_.find(held);
    return it == views_.end() ? nullptr : &it->second;  // entries are never removed
}

// ---- members and their annotations ----

namespace {

std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, hence the free below, which accepts null. If it fails,
    // the raw name is used.
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = TypeNameFromCpp(status == 0 && d ? d : mangled);
    std::free(d);
    return out;
}

// The same-named member of the same kind that t itself registered.
const AnnotationList* OwnListOf(const TypeInfo& t, MemberKind kind, const std::string& name) {
    switch (kind) {
        case MemberKind::Property:
            // Fields and properties share one list, so the flag keeps a plain field of the same
            // name from matching.
            for (const auto& f : t.fields)
                if (f.isProperty && f.name == name) return &f.annotations;
            return nullptr;
        case MemberKind::Method:
            for (const auto& m : t.methods)
                if (m.name == name) return &m.annotations;
            return nullptr;
        case MemberKind::Event:
            for (const auto& e : t.events)
                if (e.name == name) return &e.annotations;
            return nullptr;
        default:
            return nullptr;
    }
}

void AddInherited(AnnotationList& out, const AnnotationList& from) {
    // One inherited annotation per class is taken. Callers go from the nearest base to the
    // farthest, so the nearest wins, and one already on the member itself blocks those of its
    // class further up. Nulls are skipped before typeid, which would throw on them.
    for (const auto& a : from) {
        if (!a || !a->Inherited()) continue;
        bool present = false;
        for (const auto& b : out)
            if (typeid(*b) == typeid(*a)) present = true;
        if (!present) out.push_back(a);
    }
}

}  // namespace

const FieldInfo* MemberInfo::asField() const {
    return kind_ == MemberKind::Field || kind_ == MemberKind::Property ? static_cast<const FieldInfo*>(ptr_) : nullptr;
}

const std::string& MemberInfo::name() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    if (!ptr_) return none;
    switch (kind_) {
        case MemberKind::Type:
            return asType()->name;
        case MemberKind::Field:
        case MemberKind::Property:
            return asField()->name;
        case MemberKind::Method:
            return asMethod()->name;
        case MemberKind::Event:
            return asEvent()->name;
    }
    return none;
}

const TypeInfo* MemberInfo::declaringType() const {
    if (!ptr_) return nullptr;
    switch (kind_) {
        case MemberKind::Type:
            // For a type this is its base, not a type that encloses it.
            return asType()->base;
        case MemberKind::Field:
        case MemberKind::Property:
            return asField()->declaringType;
        case MemberKind::Method:
            return asMethod()->declaringType;
        case MemberKind::Event:
            return asEvent()->declaringType;
    }
    return nullptr;
}

const AnnotationList& MemberInfo::OwnAnnotations() const {
    static const AnnotationList none;
    if (!ptr_) return none;
    switch (kind_) {
        case MemberKind::Type:
            return asType()->annotations;
        case MemberKind::Field:
        case MemberKind::Property:
            return asField()->annotations;
        case MemberKind::Method:
            return asMethod()->annotations;
        case MemberKind::Event:
            return asEvent()->annotations;
    }
    return none;
}

AnnotationList MemberInfo::Annotations(bool inherit) const {
    AnnotationList out;
    for (const auto& a : OwnAnnotations())
        if (a) out.push_back(a);
    // Plain fields stop here: they take no annotations from a base, even from a field of the same
    // name.
    if (!inherit || !ptr_ || kind_ == MemberKind::Field) return out;
    if (kind_ == MemberKind::Type) {
        for (const TypeInfo* b = asType()->base; b; b = b->base) AddInherited(out, b->annotations);
        return out;
    }
    const TypeInfo* declaring = declaringType();
    // Starts above the declaring type, whose own list is already in out. Base members are matched
    // by kind and name alone, so parameters are not compared.
    for (const TypeInfo* b = declaring ? declaring->base : nullptr; b; b = b->base)
        if (const AnnotationList* list = OwnListOf(*b, kind_, name())) AddInherited(out, *list);
    return out;
}

const Annotation* MemberInfo::FindAnnotation(const AnnotationKind& kind, bool inherit) const {
    const Annotation* found = nullptr;
    // The loop runs on after a match, so that a second one is reported instead of ignored. The
    // list is a temporary copy, yet the returned pointer stays good, because the type's record
    // still holds the annotation.
    for (const auto& a : Annotations(inherit)) {
        if (!kind.matches(*a)) continue;
        if (found) throw AmbiguousMatch("several annotations of kind " + Demangled(kind.id.name()) + " on " + name());
        found = a.get();
    }
    return found;
}

// ---- instances ----

ObjectView ObjectView::FromAny(const std::any& value) {
    if (!value.has_value()) return {};
    const TypeRegistry::ViewFn* view = TypeRegistry::Get().FindView(value.type());
    // A type with no registered view gives an empty ObjectView, not an error; AnyToText relies on
    // this to fall back to the type's name.
    return view ? (*view)(value) : ObjectView{};
}

void* ObjectView::AddressFor(const TypeInfo* declaring, bool isStatic, const std::string& member) const {
    // A static member, or one without a declaring type, needs no object, so self goes through
    // unchanged and may be null.
    if (isStatic || !declaring) return self;
    if (!self || !type) throw std::invalid_argument("no object to read " + member + " on");
    void* p = As(*declaring);
    if (!p) throw std::invalid_argument(member + " belongs to " + declaring->name + ", not to " + type->name);
    return p;
}

std::any ObjectView::Get(const FieldInfo& f) const {
    if (!f.get) throw std::logic_error(f.name + " cannot be read");
    return f.get(AddressFor(f.declaringType, f.isStatic, f.name));
}

void ObjectView::Set(const FieldInfo& f, const std::any& value) const {
    if (!f.set) throw std::logic_error(f.name + " is read-only");
    f.set(AddressFor(f.declaringType, f.isStatic, f.name), value);
}

std::string ObjectView::Text(const FieldInfo& f) const {
    if (!f.text) return AnyToText(Get(f));
    return f.text(AddressFor(f.declaringType, f.isStatic, f.name));
}

std::any ObjectView::Call(const MethodInfo& m, std::vector<std::any>& args) const {
    if (!m.call) throw std::logic_error(m.name + " cannot be called");
    // Passed as not static, so a method with a declaring type needs an object to be called on.
    return m.call(AddressFor(m.declaringType, false, m.name), args);
}

// ---- text forms ----

namespace {

// Formatters keyed by the exact type held in the any. Nothing is converted between types, so short
// needs an entry of its own beside int.
struct TextForms {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::function<std::string(const std::any&)>> forms;

    template <typename F>
    void add() {
        // any_cast throws unless the type matches exactly; keying the entry by typeid(F) makes
        // sure it does.
        forms[typeid(F)] = [](const std::any& a) { return ToText(std::any_cast<const F&>(a)); };
    }
    TextForms() {
        add<bool>();
        add<char>();
        add<signed char>();
        add<unsigned char>();
        add<short>();
        add<unsigned short>();
        add<int>();
        add<unsigned>();
        add<long>();
        add<unsigned long>();
        add<long long>();
        add<unsigned long long>();
        add<float>();
        add<double>();
        add<std::string>();
        add<const char*>();
        add<DateTime>();
        add<Vector2>();
        add<Vector3>();
        add<Vector4>();
        add<Quaternion>();
        add<Color>();
    }
};

TextForms& textForms() {
    // Built on first use, so forms can be added while other static objects are still being
    // initialized.
    static TextForms t;
    return t;
}

}  // namespace

namespace detail {

std::string NumberText(double v, bool single) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // to_chars writes the shortest text that reads back as the same value, so the precision
    // matters: 0.1f gives "0.1" as a float, but "0.10000000149011612" if printed as a double.
    auto r =
        single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void AddTextForm(std::type_index t, std::function<std::string(const std::any&)> f) {
    auto& forms = textForms();
    std::unique_lock lock(forms.mutex);
    // emplace keeps an existing entry, so the built-in forms and the first one added for a type
    // stay in force.
    forms.forms.emplace(t, std::move(f));
}

std::string ModuleOfFile(const char* file) {
    if (!file || !*file) return {};
    const std::string self = __FILE__;
    const std::string tail = "engine/TypeRegistry.cpp";
    std::string f = file;
    std::string rel;
    if (self.size() >= tail.size() && self.compare(self.size() - tail.size(), tail.size(), tail) == 0) {
        // The source root is found by cutting the known tail off this file's own path. With this
        // file at "/work/engine/TypeRegistry.cpp" the root is "/work/", and "/work/game/Door.cpp"
        // becomes "game/Door.cpp". An absolute path outside that root leaves rel empty and gives
        // no module.
        std::string root = self.substr(0, self.size() - tail.size());
        if (!root.empty() && f.compare(0, root.size(), root) == 0)
            rel = f.substr(root.size());
        else if (root.empty() || f[0] != '/')
            rel = f;
    }
    // A compile run from the build folder (or through a compiler cache) may name
    // the file relative to that folder while this file is named in full.
    while (rel.starts_with("../") || rel.starts_with("./")) rel.erase(0, rel.find('/') + 1);
    if (rel.empty()) return {};
    std::vector<std::string> parts;
    for (size_t a = 0, b; a < rel.size(); a = b + 1) {
        b = rel.find('/', a);
        if (b == std::string::npos) b = rel.size();
        // Empty parts, as from a doubled slash, are dropped.
        if (b > a) parts.push_back(rel.substr(a, b - a));
    }
    // A file directly in the root has one part, its own name, and so belongs to no module.
    if (parts.size() < 2) return {};
    // "tests/ui/Button.cpp" gives "ui_tests". A file directly in tests has only two parts and
    // falls through to "td_tests".
    if (parts[0] == "tests" && parts.size() > 2) return parts[1] + "_tests";
    return "td_" + parts[0];
}

}  // namespace detail

std::string ObjectText(const Object* o) {
    if (!IsAlive(o)) return {};
    return o->name() + " (" + o->type().name + ")";
}

std::string AnyToText(const std::any& value) {
    if (!value.has_value()) return {};
    {
        auto& forms = textForms();
        std::shared_lock lock(forms.mutex);
        auto it = forms.forms.find(value.type());
        if (it != forms.forms.end()) {
            // Copied and unlocked before the call, since a form may itself call AnyToText or add a
            // form and would then lock the same mutex again.
            auto f = it->second;
            lock.unlock();
            return f(value);
        }
    }
    // Comes second, so a type with its own text form never gets here; only a value with neither
    // form nor view is shown by its C++ type name.
    if (ObjectView v = ObjectView::FromAny(value)) {
        // A cast from void* does not adjust the address, so As must first find the Object part.
        if (v.type->isObject) return ObjectText(static_cast<const Object*>(v.As(Object::StaticType())));
        return v.type->name;
    }
    return Demangled(value.type().name());
}

std::string TypeNameFromCpp(const char* spelled) {
    std::string s = spelled;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Every space goes, also those inside a name: "unsigned int" becomes "unsignedint".
        if (s[i] == ' ') continue;
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            // "eng::Object" becomes "eng.Object"; a leading "::" adds no dot.
            if (!out.empty()) out += '.';
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

std::string CppTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = TypeNameFromCpp(status == 0 && d ? d : t.name());
    std::free(d);
    // Spelled without its space and with a dot, because TypeNameFromCpp has already run:
    // "(anonymous namespace)::Door" arrives as "(anonymousnamespace).Door" and leaves as "Door".
    const std::string anon = "(anonymousnamespace).";
    for (size_t p; (p = out.find(anon)) != std::string::npos;) out.erase(p, anon.size());
    return out;
}

void LoadContext::DeferRef(const Json& value, const TypeInfo&, std::function<void(Object*)>) {
    // Fail throws, so the callback is dropped without being called.
    Fail("ref", value, "references are not allowed here");
}

void LoadContext::Fail(const std::string& key, const Json& value, const std::string& what) const {
    // The message gives the file, the place, the key, an excerpt of the value and the reason, in
    // that order; a discarded value is left out. This does not return, and callers count on that
    // by going on as if the value were good.
    std::string msg = file.empty() ? std::string("<data>") : file;
    if (!where.empty()) msg += ": " + where;
    msg += ": key \"" + key + "\"";
    if (!value.is_discarded()) {
        msg += " = " + DataJson::Excerpt(value, 80);
    }
    msg += ": " + what;
    throw DataError(msg);
}

std::shared_ptr<Asset> LoadContext::ResolveAsset(const Json& value, const TypeInfo& type, const std::string& key) {
    if (!value.is_string()) Fail(key, value, "expected a resource path");
    return LoadAssetForField(type, value.get<std::string>());
}

Json SaveContext::AssetToJson(const std::shared_ptr<Asset>& asset) {
    return asset ? Json(AssetPathOf(*asset)) : Json(nullptr);
}

Json SaveContext::RefToJson(const Object* target) {
    return target ? Json{{"id", target->id().slot}, {"generation", target->id().generation}} : Json(nullptr);
}

namespace detail {

const std::string& JsonTypeName(const Json& j) {
    // Indexed by the JSON library's type enum, so the order must match it. The three "number"
    // entries stand for the signed, unsigned and floating kinds.
    static const std::string names[] = {"null",   "object", "array",  "string", "boolean",
                                        "number", "number", "number", "binary", "discarded"};
    return names[static_cast<int>(j.type())];
}

double ReadNumber(const Json& j, LoadContext& c, const std::string& key) {
    if (!j.is_number()) c.Fail(key, j, "expected a number");
    double d = j.get<double>();
    if (!std::isfinite(d)) c.Fail(key, j, "not a finite number");
    return d;
}

Color ReadColor(const Json& j, LoadContext& c, const std::string& key) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](size_t i) {
                try {
                    // For "#ff8000" the pairs start at 1, 3 and 5: ff is 255 / 255 = 1, 80 is 128
                    // / 255, about 0.5, and 00 is 0. Only nine characters have a fourth pair; with
                    // seven, alpha is 1.
                    return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
                } catch (...) {
                    c.Fail(key, j, "bad colour text");
                }
            };
            return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        c.Fail(key, j, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    // Array parts are used as written, neither divided by 255 nor clamped, so full red is [1, 0,
    // 0].
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail(key, j, "expected [r, g, b] or [r, g, b, a]");
    Color col;
    col.r = static_cast<float>(ReadNumber(j[0], c, key));
    col.g = static_cast<float>(ReadNumber(j[1], c, key));
    col.b = static_cast<float>(ReadNumber(j[2], c, key));
    col.a = j.size() == 4 ? static_cast<float>(ReadNumber(j[3], c, key)) : 1.0f;
    return col;
}

void LoadStruct(const TypeInfo& t, void* self, const Json& j, LoadContext& c, const std::string& key) {
    if (!j.is_object()) c.Fail(key, j, "expected an object of " + t.name);
    // An unknown key is an error, so a misspelled one does not pass unnoticed. Fields the JSON
    // does not name keep the value they had.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = t.FindField(it.key());
        if (!f || !f->load) c.Fail(key + "." + it.key(), it.value(), "unknown field of " + t.name);
        f->load(self, it.value(), c);
    }
}

Json SaveStruct(const TypeInfo& t, const void* self, SaveContext& c) {
    Json out = Json::object();
    // Properties and fields without a save function are left out.
    for (const FieldInfo* f : t.AllFields())
        if (f->save && !f->isProperty) out[f->name] = f->save(self, c);
    return out;
}

}  // namespace detail
}  // namespace eng
