#include "framework/reflections/ReflectionTest.h"

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/Dev.h"
#include "framework/cs/ClassHelper.h"
#include "framework/reflections/ReflectionExtentions.h"
#include "framework/reflections/TestAttribute.h"
#include "framework/reflections/TestClass.h"

ENG_REGISTER(ReflectionTest) {
    ENG_FIELD(rounds);
    ENG_FIELD(lastValue);
}

namespace {

// Times one tag at a time; Stop writes "<tag> StopTrace...Total Use:<ms>ms".
class PhaseTimer {
public:
    void Start(const std::string& tag) {
        tag_ = tag;
        Dev::Log::D(tag + " StartTrace....................................");
        start_ = std::chrono::steady_clock::now();
    }
    void Stop() {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
        Dev::Log::D(tag_ + " StopTrace....................................Total Use:" + std::to_string(ms) + "ms");
    }

private:
    std::string tag_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

void ReflectionTest::Start() {
    using Qv::Cs::Reflections::ReflectionExtentions;
    TestClass test;
    eng::ObjectView view = eng::ObjectView::Of(&test);
    const std::any one = 1;
    PhaseTimer timer;

    timer.Start("Set value");
    for (int i = 0; i < rounds; ++i) test.testInt = 1;

    timer.Stop();
    timer.Start("Set value reflect");
    for (int i = 0; i < rounds; ++i) view.Set(*eng::ObjectView::Of(&test).type->FindField("testInt"), one);

    timer.Stop();
    timer.Start("Set value reflect cache");
    const eng::FieldInfo* cached = view.type->FindField("testInt");
    for (int i = 0; i < rounds; ++i) view.Set(*cached, one);

    timer.Stop();
    timer.Start("Set value reflect qv");
    for (int i = 0; i < rounds; ++i) view.Set(*ReflectionExtentions::GetFieldQv(*eng::ObjectView::Of(&test).type, "testInt"), one);

    timer.Stop();
    timer.Start("Set value reflect qv test");
    std::unordered_map<const eng::TypeInfo*, std::map<std::string, const eng::FieldInfo*>> table;
    table[view.type]["testInt"] = cached;
    const std::any annotated = Qv::Cs::ClassHelper::GetAttribute<TestAttribute>(*cached)->Test;
    for (int i = 0; i < rounds; ++i) view.Set(*table[eng::ObjectView::Of(&test).type]["testInt"], annotated);

    timer.Stop();
    timer.Start("Set value reflect qv cache");
    const eng::FieldInfo* qv = ReflectionExtentions::GetFieldQv(*view.type, "testInt");
    for (int i = 0; i < rounds; ++i) view.Set(*qv, one);
    timer.Stop();

    lastValue = test.testInt;
}
