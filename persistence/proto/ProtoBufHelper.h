#pragma once
// Encodes and decodes Protocol Buffers messages.
//
// Writing follows the proto2 rules the game server expects: required fields are
// always written (a required text once it holds one), an optional field only when
// its value differs from its declared default, even when it was set explicitly;
// fields a message read but does not know (protobuf's unknown-field set, the
// message's extension store) follow the known ones. Reading fills the fields found
// and leaves the rest as a new message has them; missing required fields are no
// error. Failures throw ProtoBufError with the message type in the text.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <google/protobuf/message.h>

class ProtoBufError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProtoBufHelper {
public:
    ProtoBufHelper() = delete;

    template <typename T>
        requires std::is_base_of_v<google::protobuf::Message, T>
    static std::string Serialize(const T& t) {
        return SerializeObject(t);
    }

    template <typename T>
        requires std::is_base_of_v<google::protobuf::Message, T>
    static T Deserialize(std::string_view bytes) {
        T t;
        Read(bytes, t);
        return t;
    }

    // Any message, by its run-time type.
    static std::string SerializeObject(const google::protobuf::Message& obj);
    // A new message of the type with that full name ("proto.brelvo.BrelvoRequest")
    // from the generated types linked into the program.
    static std::unique_ptr<google::protobuf::Message> DeserializeBytes(std::string_view bytes, const std::string& type);

    // The write rules above, applied in place (nested messages included).
    static void ApplyWriteRules(google::protobuf::Message& message);

private:
    static void Read(std::string_view bytes, google::protobuf::Message& into);
};
