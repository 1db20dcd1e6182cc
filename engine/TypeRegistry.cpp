#include "engine/TypeRegistry.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

namespace eng {

const TypeInfo& Object::StaticType() {
    static const TypeInfo& info = RegisterType<Object>("eng::Object");
    return info;
}
const TypeInfo& Object::type() const { return StaticType(); }
void Object::RegisterMembers(TypeBuilder<Object>&) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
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

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byShortName_.emplace(raw->shortName, raw);
    byCpp_[raw->cppType] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    auto [lo, hi] = byShortName_.equal_range(name);
    if (lo != hi && std::next(lo) == hi) return lo->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    auto it = byCpp_.find(t);
    return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

std::string TypeNameFromCpp(const char* spelled) {
    std::string s = spelled;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') continue;
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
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
    const std::string anon = "(anonymousnamespace).";
    for (size_t p; (p = out.find(anon)) != std::string::npos;) out.erase(p, anon.size());
    return out;
}

void LoadContext::DeferRef(const Json& value, const TypeInfo&, std::function<void(Object*)>) {
    Fail("ref", value, "references are not allowed here");
}

void LoadContext::Fail(const std::string& key, const Json& value, const std::string& what) const {
    std::string msg = file.empty() ? std::string("<data>") : file;
    if (!where.empty()) msg += ": " + where;
    msg += ": key \"" + key + "\"";
    if (!value.is_discarded()) {
        std::string v = value.dump();
        if (v.size() > 80) v = v.substr(0, 77) + "...";
        msg += " = " + v;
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
    static const std::string names[] = {"null", "object", "array", "string", "boolean", "number", "number", "number", "binary", "discarded"};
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
                    return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
                } catch (...) {
                    c.Fail(key, j, "bad colour text");
                }
            };
            return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        c.Fail(key, j, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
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
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = t.FindField(it.key());
        if (!f || !f->load) c.Fail(key + "." + it.key(), it.value(), "unknown field of " + t.name);
        f->load(self, it.value(), c);
    }
}

Json SaveStruct(const TypeInfo& t, const void* self, SaveContext& c) {
    Json out = Json::object();
    for (const FieldInfo* f : t.AllFields())
        if (f->save && !f->isProperty) out[f->name] = f->save(self, c);
    return out;
}

}  // namespace detail
}  // namespace eng
