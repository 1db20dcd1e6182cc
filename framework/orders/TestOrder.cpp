/*
 * Writes a debug line for each ordered hook, so the log shows the sequence in which
 * OrderSorvaneManager reaches its items.
 */
#include "framework/orders/TestOrder.h"

#include "engine/GameObject.h"
#include "framework/Dev.h"

ENG_REGISTER(TestOrder) {}

// Reads the owner's name, so the component must sit on an object.
void TestOrder::OrderAwake() { Dev::Log::D(gameObject()->name() + ":TestOrder OrderAwake"); }
void TestOrder::OrderStart() { Dev::Log::D(gameObject()->name() + "TestOrder OrderStart"); }
void TestOrder::OrderUpdate() { Dev::Log::D(gameObject()->name() + "TestOrder OrderUpdate"); }
void TestOrder::OrderLateUpdate() { Dev::Log::D(gameObject()->name() + "TestOrder OrderLateUpdate"); }
void TestOrder::OrderOnDestroy() { Dev::Log::D(gameObject()->name() + "TestOrder OrderOnDestroy"); }
