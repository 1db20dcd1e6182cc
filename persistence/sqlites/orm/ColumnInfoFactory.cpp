/*
 * Turns the kind that ColumnCodec finds for a member into an instance of the matching class
 * template, FieldColumn or PropertyColumn. Field mappings sit in one process-wide map behind a
 * mutex, so callers on different threads share one object per field. Property mappings use neither
 * the map nor the lock.
 */
#include "persistence/sqlites/orm/ColumnInfoFactory.h"

#include <mutex>
#include <unordered_map>

#include "persistence/sqlites/orm/ColumnInfos.h"

namespace Qv::Datas::Sqlites::Orm {

namespace {

template <template <ColumnKind> class M>
std::shared_ptr<const ColumnInfo> Make(const eng::FieldInfo& m) {
    // The kind is known only at run time but the templates need it as an argument, hence one case
    // per kind. A new ColumnKind without a case here is mapped as text by the last line.
    switch (ColumnCodec::KindOf(m)) {
    case ColumnKind::Text: return std::make_shared<M<ColumnKind::Text>>(m);
    case ColumnKind::Short: return std::make_shared<M<ColumnKind::Short>>(m);
    case ColumnKind::Int: return std::make_shared<M<ColumnKind::Int>>(m);
    case ColumnKind::Long: return std::make_shared<M<ColumnKind::Long>>(m);
    case ColumnKind::Double: return std::make_shared<M<ColumnKind::Double>>(m);
    case ColumnKind::Bool: return std::make_shared<M<ColumnKind::Bool>>(m);
    case ColumnKind::Enum: return std::make_shared<M<ColumnKind::Enum>>(m);
    case ColumnKind::Float: return std::make_shared<M<ColumnKind::Float>>(m);
    case ColumnKind::DateTime: return std::make_shared<M<ColumnKind::DateTime>>(m);
    case ColumnKind::TimeSpan: return std::make_shared<M<ColumnKind::TimeSpan>>(m);
    case ColumnKind::Parser: return std::make_shared<M<ColumnKind::Parser>>(m);
    case ColumnKind::Blob: return std::make_shared<M<ColumnKind::Blob>>(m);
    }
    return std::make_shared<M<ColumnKind::Text>>(m);
}

struct FieldCache {
    std::mutex mutex;
    std::unordered_map<const eng::FieldInfo*, std::shared_ptr<const ColumnInfo>> byField;
};

FieldCache& fieldCache() {
    static FieldCache c;
    return c;
}

}  // namespace

std::shared_ptr<const ColumnInfo> ColumnInfoFactory::newColumnInfo(const eng::FieldInfo& member) {
    if (member.isProperty) return Make<PropertyColumn>(member);
    FieldCache& cache = fieldCache();
    std::lock_guard lock(cache.mutex);
    // The address of the FieldInfo is the key and the mapping keeps a reference to it, so the
    // description must outlive the cache. A new key starts as a null pointer, which the next line
    // fills.
    auto& entry = cache.byField[&member];
    if (!entry) entry = Make<FieldColumn>(member);
    return entry;
}

}  // namespace Qv::Datas::Sqlites::Orm
