/*
 * Times six ways of writing the same int field, from a plain assignment to lookups through the
 * reflection caches. The phases run one after another on a single local object, each between a
 * StartTrace and a StopTrace with the same tag, so the tags must stay paired.
 */
#include "framework/reflections/ReflectionTest.h"

#include <map>
#include <string>
#include <unordered_map>

#include "framework/cs/ClassHelper.h"
#include "framework/devs/Profiler.h"
#include "framework/reflections/ReflectionExtentions.h"
#include "framework/reflections/TestAttribute.h"
#include "framework/reflections/TestClass.h"

ENG_REGISTER(ReflectionTest) {
    ENG_FIELD(rounds);
    ENG_FIELD(lastValue);
}

void ReflectionTest::Start() {
    using Qv::Cs::Reflections::ReflectionExtentions;
    TestClass test;
    eng::ObjectView view = eng::ObjectView::Of(&test);
    // Boxed once outside the loops, so making the std::any is not part of the timings.
    const std::any one = 1;
    using Qv::Devs::Profiler;

    Profiler::StartTrace("Set value");
    for (int i = 0; i < rounds; ++i) test.testInt = 1;

    Profiler::StopTrace("Set value");
    Profiler::StartTrace("Set value reflect");
    // The view and the field are looked up again in each round, so this phase includes the full
    // search cost.
    for (int i = 0; i < rounds; ++i) view.Set(*eng::ObjectView::Of(&test).type->FindField("testInt"), one);

    Profiler::StopTrace("Set value reflect");
    Profiler::StartTrace("Set value reflect cache");
    // Found once, which leaves only the write through the view in the loop.
    const eng::FieldInfo* cached = view.type->FindField("testInt");
    for (int i = 0; i < rounds; ++i) view.Set(*cached, one);

    Profiler::StopTrace("Set value reflect cache");
    Profiler::StartTrace("Set value reflect qv");
    for (int i = 0; i < rounds; ++i) view.Set(*ReflectionExtentions::GetFieldQv(*eng::ObjectView::Of(&test).type, "testInt"), one);

    Profiler::StopTrace("Set value reflect qv");
    Profiler::StartTrace("Set value reflect qv test");
    std::unordered_map<const eng::TypeInfo*, std::map<std::string, const eng::FieldInfo*>> table;
    table[view.type]["testInt"] = cached;
    // Holds 123 from the annotation on testInt, so this phase writes 123 instead of 1.
    const std::any annotated = Qv::Cs::ClassHelper::GetAttribute<TestAttribute>(*cached)->Test;
    for (int i = 0; i < rounds; ++i) view.Set(*table[eng::ObjectView::Of(&test).type]["testInt"], annotated);

    Profiler::StopTrace("Set value reflect qv test");
    Profiler::StartTrace("Set value reflect qv cache");
    const eng::FieldInfo* qv = ReflectionExtentions::GetFieldQv(*view.type, "testInt");
    for (int i = 0; i < rounds; ++i) view.Set(*qv, one);
    Profiler::StopTrace("Set value reflect qv cache");

    // The last phase writes 1 again, so this is 1 for a positive rounds and 0 when no loop runs.
    lastValue = test.testInt;
}
