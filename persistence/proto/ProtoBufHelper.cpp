/*
 * Encoding never touches the caller's message: SerializeObject clones it, ApplyWriteRules walks
 * the clone by reflection, filling or clearing fields, and protobuf then writes the clone out.
 * Decoding goes through Read, which fills a message the caller has made; DeserializeBytes first
 * finds the type by name and makes that message itself. No state is kept between calls.
 * ApplyWriteRules called directly changes its argument.
 */
#include "persistence/proto/ProtoBufHelper.h"

#include <climits>
#include <cstring>

#include <google/protobuf/descriptor.h>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Whether the set value of a singular scalar field equals its declared default.
bool HoldsDefault(const Message& m, const Reflection& r, const FieldDescriptor& f) {
    // True means that an optional field can be cleared without the reader seeing another value.
    // Message fields are handled before this is called, so their case just completes the switch.
    switch (f.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return r.GetInt32(m, &f) == f.default_value_int32();
    case FieldDescriptor::CPPTYPE_INT64: return r.GetInt64(m, &f) == f.default_value_int64();
    case FieldDescriptor::CPPTYPE_UINT32: return r.GetUInt32(m, &f) == f.default_value_uint32();
    case FieldDescriptor::CPPTYPE_UINT64: return r.GetUInt64(m, &f) == f.default_value_uint64();
    // Compared as written: -0.0 and NaN payloads are not the default.
    case FieldDescriptor::CPPTYPE_DOUBLE: {
        // With == a set -0.0 would equal a default of 0.0 and be dropped, losing its sign, and a
        // NaN default would not even equal itself.
        double a = r.GetDouble(m, &f), b = f.default_value_double();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
        float a = r.GetFloat(m, &f), b = f.default_value_float();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case FieldDescriptor::CPPTYPE_BOOL: return r.GetBool(m, &f) == f.default_value_bool();
    case FieldDescriptor::CPPTYPE_ENUM: return r.GetEnumValue(m, &f) == f.default_value_enum()->number();
    case FieldDescriptor::CPPTYPE_STRING: return r.GetString(m, &f) == f.default_value_string();
    case FieldDescriptor::CPPTYPE_MESSAGE: return false;
    }
    return false;
}

// Marks an unset required scalar as set to its default, so that it is written.
void SetToDefault(Message& m, const Reflection& r, const FieldDescriptor& f) {
    // Setting the default changes no value, just the field's presence, and presence is what
    // decides whether protobuf writes it.
    switch (f.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: r.SetInt32(&m, &f, f.default_value_int32()); break;
    case FieldDescriptor::CPPTYPE_INT64: r.SetInt64(&m, &f, f.default_value_int64()); break;
    case FieldDescriptor::CPPTYPE_UINT32: r.SetUInt32(&m, &f, f.default_value_uint32()); break;
    case FieldDescriptor::CPPTYPE_UINT64: r.SetUInt64(&m, &f, f.default_value_uint64()); break;
    case FieldDescriptor::CPPTYPE_DOUBLE: r.SetDouble(&m, &f, f.default_value_double()); break;
    case FieldDescriptor::CPPTYPE_FLOAT: r.SetFloat(&m, &f, f.default_value_float()); break;
    case FieldDescriptor::CPPTYPE_BOOL: r.SetBool(&m, &f, f.default_value_bool()); break;
    case FieldDescriptor::CPPTYPE_ENUM: r.SetEnumValue(&m, &f, f.default_value_enum()->number()); break;
    case FieldDescriptor::CPPTYPE_STRING:  // a required text is written once it holds one
    case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
}

}  // namespace

void ProtoBufHelper::ApplyWriteRules(Message& message) {
    const auto* d = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    // The loop covers the fields declared in the type; extensions and unknown fields are not among
    // them and pass through unchanged.
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor& f = *d->field(i);
        // Elements of a repeated scalar have no presence of their own, so a 0 in the list stays;
        // message elements get the same rules recursively.
        if (f.is_repeated()) {
            if (f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                for (int k = 0; k < r->FieldSize(message, &f); ++k) ApplyWriteRules(*r->MutableRepeatedMessage(&message, &f, k));
            continue;
        }
        if (f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // HasField must come first: MutableMessage creates an absent submessage, which would
            // then be written as an empty one.
            if (r->HasField(message, &f)) ApplyWriteRules(*r->MutableMessage(&message, &f));
            continue;
        }
        const bool set = r->HasField(message, &f);
        if (f.is_required()) {
            if (!set) SetToDefault(message, *r, f);
        } else if (set && HoldsDefault(message, *r, f)) {
            // With a declared default of 5, an optional field set to 5 is cleared, while one set
            // to 0 is written.
            r->ClearField(&message, &f);
        }
    }
}

std::string ProtoBufHelper::SerializeObject(const Message& obj) {
    std::unique_ptr<Message> copy(obj.New());
    copy->CopyFrom(obj);
    ApplyWriteRules(*copy);
    std::string out;
    // Partial: an unset required text is simply not written.
    if (!copy->SerializePartialToString(&out))
        throw ProtoBufError("ProtoBufHelper: cannot encode a " + obj.GetTypeName());
    return out;
}

void ProtoBufHelper::Read(std::string_view bytes, Message& into) {
    // The parser takes an int length, so a larger size would be changed by the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw ProtoBufError("ProtoBufHelper: " + std::to_string(bytes.size()) + " bytes are too many for a " + into.GetTypeName());
    if (!into.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw ProtoBufError("ProtoBufHelper: " + std::to_string(bytes.size()) + " bytes are no valid " + into.GetTypeName());
}

std::unique_ptr<Message> ProtoBufHelper::DeserializeBytes(std::string_view bytes, const std::string& type) {
    // An unknown name gives a null descriptor, which ends in the exception below. The prototype
    // belongs to the factory; New makes the instance that the caller owns.
    const auto* d = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
    const Message* prototype = d ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(d) : nullptr;
    if (!prototype) throw ProtoBufError("ProtoBufHelper: no message type named \"" + type + "\"");
    std::unique_ptr<Message> out(prototype->New());
    Read(bytes, *out);
    return out;
}
