/*
 * Checks the caches behind reflection lookups: what they store, how they behave under threads, and
 * which fields and annotations they find. Small sample types supply inherited, hidden, static and
 * private fields with related kinds of annotation. Counting subclasses override the creation step,
 * so a test can tell a stored answer from a newly made one. The last test swaps in another factory
 * and has to put the first one back, because the factory is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/cs/ClassHelper.h"
#include "framework/reflections/ReflectionExtentions.h"

namespace CacheSamples {

// The base of two sibling kinds. Asking for Mark can therefore match either of them, which is what
// the ambiguity tests need.
class Mark : public eng::Annotation {
public:
    explicit Mark(int v = 0) : value(v) {}
    int value;
};
class StrongMark : public Mark {
public:
    using Mark::Mark;
};
class WeakMark : public Mark {
public:
    using Mark::Mark;
};

class Base {
    ENG_STRUCT(Base)
    int shared = 1;
    int hidden = 2;
};

class Record : public Base {
    ENG_CLASS(Record, Base)
    int open = 0;
    static inline int total = 0;
    // Has the same name as a field of Base, so a lookup has two candidates and must return this
    // one.
    int hidden = 3;

private:
    int closed = 0;
};

}  // namespace CacheSamples

using namespace CacheSamples;

ENG_REGISTER(CacheSamples::Base) {
    ENG_FIELD(shared);
    ENG_FIELD(hidden);
}
ENG_REGISTER(CacheSamples::Record) {
    // The order of these lines sets the indices used below: open 0, total 1, hidden 2, closed 3.
    // Inserting a field before the end would shift fields[2] and fields[3] in the tests.
    ENG_FIELD(open).Annotate(StrongMark(7));
    ENG_FIELD(total);
    ENG_FIELD(hidden).Annotate(Mark(1)).Annotate(StrongMark(2));
    ENG_FIELD(closed).Private().Annotate(StrongMark(4)).Annotate(WeakMark(5));
}

namespace {

using namespace Qv::Cs::Reflections;

// Counts its Create calls; negative keys have no value, 13 fails.
class CountingCache : public AbsCache<int, std::optional<int>> {
public:
    std::atomic<int> creates{0};

protected:
    std::optional<int> Create(const int& key) override {
        // Counted before the throw, so failed attempts show up in the total as well.
        ++creates;
        if (key == 13) throw std::runtime_error("unlucky");
        if (key < 0) return std::nullopt;
        return key * 2;
    }
};

TEST(AbsCache, StoresAbsenceButNotFailures) {
    CountingCache c;
    EXPECT_EQ(c.Get(4), 8);
    EXPECT_EQ(c.Get(4), 8);
    EXPECT_EQ(c.Get(-1), std::nullopt);
    EXPECT_EQ(c.Get(-1), std::nullopt);
    // One call for 4 and one for -1: an empty answer is stored like any other. The two failing
    // lookups of 13 then raise the count to 4, because an exception leaves nothing behind.
    EXPECT_EQ(c.creates, 2);
    EXPECT_THROW(c.Get(13), std::runtime_error);
    EXPECT_THROW(c.Get(13), std::runtime_error);
    EXPECT_EQ(c.creates, 4);
}

TEST(AbsCache, ConcurrentFirstLookupsCreateEachKeyOnce) {
    CountingCache c;
    // Holds the threads back until they have been started, so that their first lookups really
    // overlap.
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int k = 0; k < 200; ++k)
                if (c.Get(100 + k % 50) != (100 + k % 50) * 2) ++wrong;
        });
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
    // Eight threads make 200 lookups each, 1600 in total, but only over the keys 100 to 149. One
    // creation per key gives 50, however the threads interleave.
    EXPECT_EQ(c.creates, 50);
}

class CountingFactory : public AbsCacheFactory<CountingCache> {
public:
    std::atomic<int> made{0};

protected:
    std::shared_ptr<CountingCache> Create() override {
        ++made;
        return std::make_shared<CountingCache>();
    }
};

TEST(AbsCacheFactory, RacingFirstCallsAgreeOnOneCache) {
    CountingFactory f;
    // Sized before the threads start, so each thread writes its own slot and the vector neither
    // grows nor needs a lock.
    std::vector<std::shared_ptr<CountingCache>> got(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes t while the threads are running.
    for (int t = 0; t < 8; ++t) threads.emplace_back([&, t] { got[t] = f.Get(); });
    for (auto& t : threads) t.join();
    std::set<CountingCache*> distinct;
    for (auto& g : got) distinct.insert(g.get());
    // Each racer may make its own, but every later caller gets the one kept.
    EXPECT_GE(f.made, 1);
    // Tests only that the kept cache is one of those handed out while racing, and not that the
    // racers received the same one.
    EXPECT_TRUE(distinct.count(f.Get().get()));
    EXPECT_EQ(f.Get(), f.Get());
}

TEST(ReflectionExtentions, FieldLookupsSeePublicFieldsOnly) {
    const eng::TypeInfo& r = Record::StaticType();
    struct Case {
        const char* name;
        const eng::FieldInfo* want;
    };
    const Case cases[] = {
        {"open", r.FindField("open")},
        {"total", r.FindField("total")},       // static
        {"shared", Base::StaticType().FindField("shared")},  // inherited
        {"hidden", &r.fields[2]},               // the derived one hides the base's
        {"closed", nullptr},                    // private
        {"Open", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReflectionExtentions::GetFieldQv(r, c.name), c.want) << c.name;
        // The repeat must give the same answer as the first lookup, also for the names that give
        // null.
        EXPECT_EQ(ReflectionExtentions::GetFieldQv(r, c.name), c.want) << c.name << " (second lookup)";
    }
    // Without an object there is no instance field to read, and the result is empty instead of an
    // error.
    EXPECT_FALSE(ReflectionExtentions::GetValueQv(r.FindField("open"), nullptr).has_value());
}

TEST(ReflectionExtentions, AnnotationLookupsByKindAndDerivedKind) {
    const eng::TypeInfo& r = Record::StaticType();
    const eng::FieldInfo& open = *r.FindField("open");
    const StrongMark* exact = ReflectionExtentions::GetCustomAttributeQv<StrongMark>(open);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->value, 7);
    // The field has no plain Mark, so the search by base kind finds the StrongMark and returns the
    // same object, not a copy.
    EXPECT_EQ(ReflectionExtentions::GetCustomAttributeQv<Mark>(open), exact);
    EXPECT_EQ(ReflectionExtentions::GetCustomAttributeQv<Mark>(*r.FindField("total")), nullptr);

    // An exact kind is served from the table filled at construction, even where the
    // derived-kind search would see two.
    const eng::FieldInfo& hidden = r.fields[2];
    // Here Mark(1) and StrongMark(2) are both present. The exact Mark is returned, while the
    // direct search through ClassHelper counts the StrongMark as a Mark too and throws.
    EXPECT_EQ(ReflectionExtentions::GetCustomAttributeQv<Mark>(hidden)->value, 1);
    EXPECT_EQ(ReflectionExtentions::GetCustomAttributeQv<StrongMark>(hidden)->value, 2);
    EXPECT_THROW(Qv::Cs::ClassHelper::GetAttribute<Mark>(hidden), eng::AmbiguousMatch);

    // Two derived kinds match Mark: ambiguous every time, since nothing is stored.
    const eng::FieldInfo& closed = r.fields[3];
    EXPECT_THROW(ReflectionExtentions::GetCustomAttributeQv<Mark>(closed), eng::AmbiguousMatch);
    EXPECT_THROW(ReflectionExtentions::GetCustomAttributeQv<Mark>(closed), eng::AmbiguousMatch);
    // Asking for one of the two derived kinds is unambiguous even where asking for their base is
    // not.
    EXPECT_EQ(ReflectionExtentions::GetCustomAttributeQv<WeakMark>(closed)->value, 5);
}

// A factory whose caches count the types they describe.
class CountingTypeCache : public TypeInfoCache {
public:
    static inline std::atomic<int> creates{0};

protected:
    std::shared_ptr<Qv::Cs::Reflections::TypeInfo> Create(const eng::TypeInfo* const& t) override {
        // Counts and then leaves the work to the base class, so lookups through this cache give
        // the usual results.
        ++creates;
        return TypeInfoCache::Create(t);
    }
};
class CountingTypeFactory : public TypeInfoCacheFactory {
protected:
    std::shared_ptr<TypeInfoCache> Create() override { return std::make_shared<CountingTypeCache>(); }
};

TEST(CacheFactories, AnotherFactoryServesLaterLookups) {
    // Kept so that it can be put back at the end; otherwise later tests in this process would go
    // on using the counting caches.
    auto original = CacheFactories::TypeInfoCacheFactory();
    CacheFactories::SetTypeInfoCacheFactory(std::make_shared<CountingTypeFactory>());
    // The counter is static and shared by the caches this factory makes, so it is set to zero
    // before the lookups.
    CountingTypeCache::creates = 0;
    EXPECT_NE(ReflectionExtentions::GetFieldQv(Record::StaticType(), "open"), nullptr);
    EXPECT_NE(ReflectionExtentions::GetFieldQv(Record::StaticType(), "shared"), nullptr);
    EXPECT_NE(ReflectionExtentions::GetFieldQv(Base::StaticType(), "shared"), nullptr);
    // Three lookups but two types: Record and Base are described once each, and the later lookups
    // reuse those descriptions.
    EXPECT_EQ(CountingTypeCache::creates, 2);
    CacheFactories::SetTypeInfoCacheFactory(original);
}

}  // namespace
