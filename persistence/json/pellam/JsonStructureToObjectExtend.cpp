/*
 * Turns parsed JSON into typed values. Translate chooses between the target's own conversion and
 * the reader's natural type, while FillRecord writes an object's keys into a registered record.
 * The two meet in the type table: a record's fromStructure calls FillRecord, which asks the table
 * again for each property, so records nest and the path in where grows with them.
 */
#include "persistence/json/pellam/JsonStructureToObjectExtend.h"

#include "framework/cs/ClassHelper.h"

namespace JsonPellam {

std::any JsonStructureToObjectExtend::Translate(const Json& v, const JsonValueType& target, const std::string& where) {
    if (target.shape == ValueShape::List || target.shape == ValueShape::Dictionary) return target.fromStructure(v, where);
    // 5 towards int becomes an int64_t here and fails the caller's type check, whereas 5 inside a
    // std::vector<int> goes through fromStructure and becomes an int.
    if (v.is_primitive() && !v.is_null()) return ValueConversion::Natural(v);
    return target.fromStructure(v, where);
}

namespace detail {

void FillRecord(const eng::ObjectView& view, const Json& j, const std::string& where) {
    if (!view) throw std::invalid_argument(where + ": not a registered type");
    if (!j.is_object()) ValueConversion::Fail(where, j, "expected an object of " + view.type->name);
    for (const eng::FieldInfo* p : Qv::Cs::ClassHelper::InstanceProperties(*view.type)) {
        if (!p->isPublic()) continue;
        auto it = j.find(p->name);
        if (it == j.end()) continue;
        const std::string w = where + "." + p->name;
        if (!p->set) throw std::logic_error(w + ": the property has no setter");
        std::any value;
        if (p->kind == eng::FieldKind::Struct) {
            // A record held by value: filled in place, so absent keys keep its values.
            value = view.Get(*p);
            // The fill changes the record inside value, so Set below must store it back.
            if (!it->is_null()) FillRecord(eng::ObjectView::FromAny(value), *it, w);
        } else if (const JsonValueType* t = JsonValueType::Find(p->cppType)) {
            value = t->fromStructure(*it, w);
        } else {
            throw std::invalid_argument(w + ": a " + p->typeName + " has no JSON form (JSONPELLAM_TYPE makes a record known)");
        }
        view.Set(*p, value);
    }
}

}  // namespace detail

}  // namespace JsonPellam
