#pragma once
namespace Qv::Stores {

class StoreUtils {
public:
    // The database file a store may keep its records in.
    static constexpr const char* DB_NAME = "pellam_store.db";
};

}  // namespace Qv::Stores
