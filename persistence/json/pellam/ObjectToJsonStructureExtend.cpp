/*
 * Writes values as JSON by their run-time type: a type with a table entry uses its toStructure,
 * and others are viewed as registered records and walked property by property. RecordToStructure
 * and ValueToStructure call each other, which is how records inside records are written, with
 * where carrying the path for error messages.
 */
#include "persistence/json/pellam/ObjectToJsonStructureExtend.h"

#include "framework/cs/ClassHelper.h"

namespace JsonPellam {

namespace {

Json ValueToStructure(const std::any& value, const eng::FieldInfo* field, const std::string& where) {
    // An empty property value becomes a JSON null, while an empty source at the top level makes
    // FromAny throw.
    if (!value.has_value()) return nullptr;
    if (const JsonValueType* t = JsonValueType::Find(value.type())) return t->toStructure(value, where);
    if (eng::ObjectView v = eng::ObjectView::FromAny(value)) return detail::RecordToStructure(v, where);
    // A null reference of a registered type.
    if (field && field->referencedType && field->holdsReference) return nullptr;
    throw std::invalid_argument(where + ": a " + eng::CppTypeName(value.type()) + " has no JSON form");
}

}  // namespace

namespace detail {

Json RecordToStructure(const eng::ObjectView& view, const std::string& where) {
    if (!view) throw std::invalid_argument(where + ": not a registered type");
    Json out = Json::object();
    for (const eng::FieldInfo* p : Qv::Cs::ClassHelper::InstanceProperties(*view.type)) {
        if (!p->isPublic()) continue;
        const std::string w = where + "." + p->name;
        out[p->name] = ValueToStructure(view.Get(*p), p, w);
    }
    return out;
}

}  // namespace detail

Json ObjectToJsonStructureExtend::FromAny(const std::any& source) {
    if (!source.has_value()) Null();
    if (const JsonValueType* t = JsonValueType::Find(source.type())) return t->toStructure(source, t->name);
    eng::ObjectView v = eng::ObjectView::FromAny(source);
    // Registered pointers and shared pointers that hold nothing.
    if (!v && eng::TypeRegistry::Get().FindView(source.type())) Null();
    // For an unregistered type v is empty here, and RecordToStructure answers with
    // std::invalid_argument.
    return detail::RecordToStructure(v, eng::CppTypeName(source.type()));
}

void ObjectToJsonStructureExtend::Null() {
    throw ArgumentNullError("source", "Unable to convert object to a dictionary. The source object is null.");
}

}  // namespace JsonPellam
